#!/usr/bin/env bash
# The automation tour: runs tests/e2e/tour.script through pelix-drive in a
# temporary folder, prints the transcript and leaves the screenshots in
# build/tour/ of the repository.
#
# Usage: tools/tour.sh [pelix-drive] [folder for the screenshots]
# The tour reads the current folder's newsrc when there is one, else a small
# one of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
driver=${1:-$here/build/tools/drive/pelix-drive}
shots=${2:-$here/build/tour}
if [ ! -x "$driver" ]; then
  echo "tour: $driver is not built (cmake --build build --target pelix-drive)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -f newsrc ]; then
  cp newsrc "$work/newsrc"
else
  cat >"$work/newsrc" <<'NEWSRC'
comp.lang.c++: 1-120
comp.lang.c: 1-40
comp.os.linux.misc: 1-7
comp.os.linux.setup! 1-3
rec.arts.books: 1-15
rec.arts.sf.written! 1-2
sci.physics! 1
alt.test: 1-3
NEWSRC
fi

status=0
(cd "$work" && "$driver" "$here/tests/e2e/tour.script") || status=$?
mkdir -p "$shots"
missing=0
for shot in 1-group-list 2-article-list 3-article-view 4-search-results; do
  if [ -s "$work/build/tour/$shot.png" ]; then
    cp "$work/build/tour/$shot.png" "$shots/"
  else
    echo "tour: no screenshot $shot.png" >&2
    missing=1
  fi
done
[ "$missing" -eq 0 ] || exit 1
echo "tour: screenshots in $shots"
exit "$status"
