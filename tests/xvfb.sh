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
xvfb=
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
# A signal (a ctest time-out) ends the script through the EXIT trap too.
trap 'exit 143' TERM; trap 'exit 129' HUP; trap 'exit 130' INT
# A display number from a high range whose socket and lock file are both
# absent: Xvfb's own choice of the lowest free number collides with servers
# whose lock file has gone. Xvfb writes the number on the descriptor once it
# accepts clients; if a server starting at the same moment took the number,
# it ends at once, the read sees the end of the pipe and another number is
# tried. -noreset: a resetting server writes its number again when its last
# client leaves, finds the descriptor closed and dies.
disp=
for attempt in 1 2 3 4 5 6 7 8; do
  n=$((100 + RANDOM % 800))
  { [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; } && continue
  rm -f "$work/display"
  mkfifo "$work/display"
  Xvfb ":$n" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  if read -r -t 60 disp <"$work/display" && [ -n "$disp" ] && kill -0 "$xvfb" 2>/dev/null; then
    break
  fi
  kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null
  xvfb= disp=
done
if [ -z "$disp" ]; then
  echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=:$disp QT_QPA_PLATFORM=xcb
