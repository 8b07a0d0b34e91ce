#!/usr/bin/env bash
# pelix in a real window under Xvfb. A screenshot taken from outside the
# process while a large newsrc loads must show the blue progress bar; one
# taken after the load must show the group list with the tool bar's buttons.
# Then File > Exit must end the program with exit code 0.
#
# Usage: pelix_smoke.sh <pelix binary> <directory for the screenshots>
# Exit code 77 (skipped) when Xvfb or the screenshot tools are missing, or 1
# (failed) then with PELIX_NO_SKIP=1, as under ./test --ci.
set -u
pelix=$1
shots=$2
xvfb_tools=xdotool
source "$(dirname "$0")/../xvfb.sh"
pelix_pid=
# The shared script's exit trap stops Xvfb; pelix goes first.
trap '[ -n "$pelix_pid" ] && kill -CONT "$pelix_pid" 2>/dev/null && kill "$pelix_pid" 2>/dev/null; kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# 200,000 groups in a few hundred hierarchies: long enough a load to watch.
awk 'BEGIN { for (i = 0; i < 200000; i++)
  printf "h%d.topic%d.group%d%s 1-%d\n", i % 37, i % 997, i, (i % 3 ? ":" : "!"), i }' \
  >"$work/newsrc"

shot() { xwd -root -silent | convert xwd:- "png:$1"; }
# Pixels of the progress bar's pure blue in a screenshot.
blue_pixels() {
  convert "$1" -alpha off -fill black +opaque "#0000FF" -format %c histogram:info: |
    awk '/#0000FF/ { sub(":", "", $1); n = $1 } END { print n + 0 }'
}
running() { kill -0 "$pelix_pid" 2>/dev/null; }

# Sets position to how far pelix has read the newsrc: the read position of
# its descriptor for the file, or nothing while the file is not open. The
# descriptor is looked for once and then only checked, to poll often.
newsrc_fd=
newsrc_path=$(realpath "$work/newsrc") # as the descriptor's link names it
read_position() {
  position=
  local line
  if [ -z "$newsrc_fd" ] || [ "$(readlink "$newsrc_fd" 2>/dev/null)" != "$newsrc_path" ]; then
    newsrc_fd=$(find /proc/"$pelix_pid"/fd -mindepth 1 -maxdepth 1 -lname "$newsrc_path" -print -quit 2>/dev/null)
    [ -n "$newsrc_fd" ] || return 0
  fi
  while read -r line; do
    case $line in pos:*) position=${line#pos:} ;; esac
  done <"/proc/$pelix_pid/fdinfo/${newsrc_fd##*/}" 2>/dev/null
  position=${position//[[:space:]]/}
}

# A load takes a fraction of a second on a fast machine, less than a few
# screenshots. Once pelix has read nearly half of the file (the bar then
# covers more than the 1,000 pixels looked for) it is stopped, so that the
# screen holds still for the screenshot; it goes on between tries, as its
# last drawing may not have reached the X server yet. The loop waits on what
# the process and the screen show, never on a clock. Sets loading to the
# screenshot, or leaves it empty when the load ended between two looks: on
# a machine busy with other work the poll can miss the whole second half.
watch_load() {
  (cd "$work" && QT_QPA_PLATFORM=xcb exec "$pelix") &
  pelix_pid=$!
  newsrc_fd=
  loading=
  local seen_reading= deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    running || fail "pelix ended during the load"
    read_position
    if [ -z "$position" ]; then
      # Not opened yet, or closed: the load is over once it has been seen.
      [ -n "$seen_reading" ] && return 0
      continue
    fi
    seen_reading=1
    [ $((position * 20)) -ge $((size * 9)) ] || continue
    kill -STOP "$pelix_pid"
    shot "$work/now.png"
    kill -CONT "$pelix_pid"
    if [ "$(blue_pixels "$work/now.png")" -gt 1000 ]; then
      loading="$work/now.png"
      return 0
    fi
  done
}

size=$(stat -c %s "$work/newsrc")
loading=
for attempt in 1 2 3; do
  watch_load
  [ -n "$loading" ] && break
  echo "the load ended between two looks (attempt $attempt); starting pelix again"
  kill "$pelix_pid" 2>/dev/null
  wait "$pelix_pid" 2>/dev/null
  pelix_pid=
done
[ -n "$loading" ] || fail "no progress bar was seen during the load"
mkdir -p "$shots"
cp "$loading" "$shots/startup-loading.png"

# After the load the bar goes; the screen then settles on the group list.
previous=
deadline=$((SECONDS + 120))
settled=
while [ $SECONDS -lt $deadline ] && running; do
  shot "$work/now.png"
  if [ "$(blue_pixels "$work/now.png")" -eq 0 ]; then
    if [ -n "$previous" ] && cmp -s "$previous" "$work/now.png"; then
      settled=1
      break
    fi
    cp "$work/now.png" "$work/previous.png"
    previous="$work/previous.png"
  fi
done
[ -n "$settled" ] || fail "the screen did not settle after the load"
cp "$work/now.png" "$shots/group-list.png"

# The tool bar held no buttons during the load and holds the group list's now.
geometry=$(xdotool search --name "Fendrel/Kobbin/... News Reader" getwindowgeometry --shell 2>/dev/null | head -n 5)
eval "$geometry"
[ -n "${X:-}" ] || fail "the main window was not found"
bar="900x24+$((X + 4))+$((Y + 24))"
before=$(convert "$shots/startup-loading.png" -crop "$bar" +repage -format %k info:)
after=$(convert "$shots/group-list.png" -crop "$bar" +repage -format %k info:)
[ "$after" -gt "$before" ] || fail "no tool-bar buttons after the load ($before, then $after colours)"

# File > Exit closes the main window; the program ends with code 0.
xdotool search --name "Fendrel/Kobbin/... News Reader" windowfocus --sync 2>/dev/null
xdotool key --clearmodifiers alt+f
xdotool key x
timeout 30 tail --pid="$pelix_pid" -f /dev/null || fail "pelix did not end after File > Exit"
wait "$pelix_pid"
rc=$?
pelix_pid=
[ "$rc" -eq 0 ] || fail "pelix ended with exit code $rc"
echo "PASS: screenshots in $shots"
