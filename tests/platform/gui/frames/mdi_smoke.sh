#!/bin/bash
# An MDI frame with its menu, tool bar, status bar and two children in a real
# window under Xvfb, photographed from outside the process. Exits 77
# (skipped) when Xvfb or the screenshot tools are missing.
set -u
prog=$1
out=${2:-/tmp}
source "$(dirname "$0")/../../../xvfb.sh"

coproc DEMO { "$prog" 2>"$work/prog.log"; }
# Bash unsets DEMO_PID once the program has ended; keep the number for wait.
demo_pid=$DEMO_PID
if ! read -r -t 30 ready x y <&"${DEMO[0]}" || [ "$ready" != READY ]; then
  echo "the window did not come up"; cat "$work/prog.log"; exit 1
fi

shot="$out/platform-mdi.png"
xwd -root -silent -display ":$disp" | convert xwd:- "$shot" || { echo "screenshot failed"; exit 1; }
echo quit >&"${DEMO[1]}"
wait "$demo_pid" 2>/dev/null
code=$?

pixel() { # x y -> rrggbb
  convert "$shot" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F
}
status=0
got=$(pixel "$x" "$y")
if [ "$got" != FF0000 ]; then
  echo "FAIL first tool-bar picture at ($x,$y): $got, expected FF0000"; status=1
else
  echo "ok   first tool-bar picture at ($x,$y) is red"
fi
if [ "$code" != 0 ]; then
  echo "FAIL the demo ended with $code"; cat "$work/prog.log"; status=1
fi
echo "screenshot: $shot"
exit $status
