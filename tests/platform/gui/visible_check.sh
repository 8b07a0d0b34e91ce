#!/bin/bash
# Opens a window of the layer under Xvfb (xcb platform), takes a screenshot
# from outside the process and checks pixels of the pattern it painted.
# Exits 77 (skipped) when Xvfb or the screenshot tools are missing.
set -u
prog=$1
out=${2:-/tmp}
source "$(dirname "$0")/../../xvfb.sh"

coproc CHECK { "$prog" 2>"$work/prog.log"; }
# Bash unsets CHECK_PID once the program has ended; keep the number for wait.
check_pid=$CHECK_PID
if ! read -r -t 30 ready x y <&"${CHECK[0]}" || [ "$ready" != READY ]; then
  echo "the window did not come up"; cat "$work/prog.log"; exit 1
fi

shot="$out/pelix-visible-check.png"
blocked="$out/pelix-visible-check-blocked.png"
xwd -root -silent -display ":$disp" | convert xwd:- "$shot" || { echo "screenshot failed"; exit 1; }
cp "$shot" /tmp/pelix-visible-check.png 2>/dev/null
# Second picture: painted by UpdateWindow while the program does not return
# to its event loop.
echo repaint >&"${CHECK[1]}"
if ! read -r -t 30 state <&"${CHECK[0]}" || [ "$state" != BLOCKED ]; then
  echo "no repaint while blocked"; cat "$work/prog.log"; exit 1
fi
xwd -root -silent -display ":$disp" | convert xwd:- "$blocked" || { echo "screenshot failed"; exit 1; }
echo quit >&"${CHECK[1]}"
wait "$check_pid" 2>/dev/null

pixel() { # x y [picture] -> rrggbb
  convert "${3:-$shot}" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F
}
status=0
check() { # label x y expected [picture]
  local got
  got=$(pixel "$2" "$3" "${5:-}")
  if [ "$got" != "$4" ]; then
    echo "FAIL $1 at ($2,$3): $got, expected $4"; status=1
  else
    echo "ok   $1 at ($2,$3): $got"
  fi
}
# The client area is 240 x 160 at (x, y).
check "red left half"     $((x + 20))  $((y + 40))  FF0000
check "blue right half"   $((x + 220)) $((y + 140)) 0000FF
check "green square"      $((x + 120)) $((y + 80))  00FF00
check "white top line"    $((x + 60))  "$y"         FFFFFF
check "red below line"    $((x + 60))  $((y + 1))   FF0000
check "outside is black"  $((x - 5))   $((y + 80))  000000
check "yellow while blocked" $((x + 20)) $((y + 40)) FFFF00 "$blocked"
check "blue stays"         $((x + 220)) $((y + 140)) 0000FF "$blocked"
echo "screenshots: $shot $blocked"
exit $status
