#!/bin/bash
# pelix under Xvfb with a group list, an article list and an article view
# side by side: a screenshot from outside the process, and pixels of the
# article view's header pane checked in it.
# Usage: three_windows_check.sh <program> <output dir>. Exits 77 (skipped)
# when Xvfb or the screenshot tools are missing.
set -u
prog=$1
out=${2:-/tmp}
source "$(dirname "$0")/../xvfb.sh"

# A small newsrc of our own in a directory of its own.
mkdir "$work/run"
printf '%s\n' 'comp.os.linux.misc: 1-20' 'comp.lang.c++: 1-4' 'alt.test: 1' \
  'rec.arts.books! 1-2' 'news.announce.newusers! 1' >"$work/run/newsrc"
cd "$work/run" || exit 1

coproc SHOT { "$prog" 2>"$work/prog.log"; }
# Bash unsets SHOT_PID once the program has ended; keep the number for wait.
shot_pid=$SHOT_PID
if ! read -r -t 60 ready x y w h <&"${SHOT[0]}" || [ "$ready" != READY ]; then
  echo "the windows did not come up"; cat "$work/prog.log"; exit 1
fi

shot="$out/three-windows.png"
xwd -root -silent -display ":$disp" | convert xwd:- "$shot" || { echo "screenshot failed"; exit 1; }
echo quit >&"${SHOT[1]}"
wait "$shot_pid" 2>/dev/null

pixel() { # x y -> rrggbb
  convert "$shot" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F
}
status=0
check() { # label x y expected
  local got
  got=$(pixel "$2" "$3")
  if [ "$got" != "$4" ]; then
    echo "FAIL $1 at ($2,$3): $got, expected $4"; status=1
  else
    echo "ok   $1 at ($2,$3): $got"
  fi
}
# The header pane at (x, y), w by h: light grey ring, grey top and left
# lines, white bottom and right lines around its edit view.
check "pane background"  "$x"               "$y"               C0C0C0
check "grey top line"    $((x + w / 2))     $((y + 1))         808080
check "grey left line"   $((x + 1))         $((y + h / 2))     808080
check "white bottom"     $((x + w / 2))     $((y + h - 2))     FFFFFF
check "white right"      $((x + w - 2))     $((y + h / 2))     FFFFFF
echo "screenshot: $shot"
exit $status
