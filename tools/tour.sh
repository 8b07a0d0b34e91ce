#!/usr/bin/env bash
# The automation tour: runs tests/e2e/tour.script through pelix-drive in a
# temporary folder, prints the transcript and leaves the screenshots in
# build/tour/ of the repository.
#
# Usage: tools/tour.sh [pelix-drive] [folder for the screenshots]
# The tour reads the current folder's newsrc when there is one, else a small
# one of its own, and opens the first subscribed group it finds in it.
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

# The tour opens the first group it sees below "Subscribed". Which row that
# is depends on the newsrc (in a real one the first rows are often folders),
# so short runs of the driver find it: first with the folder opened one
# level, as the tour does, then with everything below it opened, and last
# below "Unsubscribed" for a newsrc that subscribes to nothing.
script=$here/tests/e2e/tour.script
drive() { (cd "$work" && "$driver" 2>/dev/null); }
# (Each reads the whole transcript from a file: a reader that stops early
# would end the driver with SIGPIPE.)
first_group_row() { # folder row, expand command -> the first group's row, or nothing
  printf '%s\n' start "click $1" "$2" rows quit | drive >"$work/probe.txt" || true
  awk -v after="$1" 'match($0, /^row [0-9]+: .* leaf/) {
      n = $2 + 0; if (n > after && !found) { print n; found = 1 } }' "$work/probe.txt"
}
folder=0
row=
for expand in "key KeypadPlus" "command ID_VIEW_EXPAND_ALL"; do
  row=$(first_group_row "$folder" "$expand")
  [ -n "$row" ] && break
done
if [ -z "$row" ]; then
  printf '%s\n' start rows quit | drive >"$work/probe.txt" || true
  folder=$(sed -n 's/^row \([0-9]*\): .*"Unsubscribed"$/\1/p' "$work/probe.txt")
  [ -n "$folder" ] && row=$(first_group_row "$folder" "$expand")
fi
if [ -z "$row" ]; then
  echo "tour: newsrc has no group the tour can open; it uses a small newsrc of its own" >&2
  printf '%s\n' 'comp.lang.c: 1-40' 'alt.test: 1-3' >"$work/newsrc"
  folder=0
  expand="key KeypadPlus"
  row=1
fi
# The first of each of these lines of the tour is the one to change.
awk -v folder="$folder" -v expand="$expand" -v row="$row" '
  !f && $0 == "click 0" { print "click " folder; f = 1; next }
  !e && $0 == "key KeypadPlus" { print expand; e = 1; next }
  !r && $0 == "click 1" { print "click " row; r = 1; next }
  { print }' "$script" >"$work/tour.script"

status=0
(cd "$work" && "$driver" "$work/tour.script") || status=$?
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
