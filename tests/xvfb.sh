# Sourced by the real-window tests: checks the tools, starts Xvfb on a free
# display and points Qt at it. Leaves $work (a scratch folder, removed at
# exit) and $disp (the display number). Exits 77 (skipped) when Xvfb or the
# screenshot tools are missing (or fails with PELIX_NO_SKIP=1); set
# xvfb_tools first to require more tools.
for tool in Xvfb xwd convert ${xvfb_tools:-}; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    [ "${PELIX_NO_SKIP:-}" = 1 ] && { echo "FAIL: $tool not installed (PELIX_NO_SKIP=1)"; exit 1; }
    echo "$tool not installed: skipped"; exit 77
  fi
done

work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
mkfifo "$work/display"
# Xvfb picks a free display and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
if ! read -r -t 30 disp <"$work/display"; then
  echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=:$disp QT_QPA_PLATFORM=xcb
