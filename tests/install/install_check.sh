#!/bin/bash
# Installs the build into a temporary prefix and checks what a desktop and a
# user get from it: the desktop entry and the AppStream metadata pass their
# validators, the icons have their sizes and are the program's own icon, the
# manual page renders, the installed program finds the installed help, and
# its command line answers as documented. The program run from the prefix
# (never from the build tree) reads the file named on its command line as
# newsrc, under Xvfb, driven from outside with xdotool.
#
# Usage: install_check.sh <build dir> <source dir>
# Exits 77 (skipped) when Xvfb or xdotool is missing (1 with PELIX_NO_SKIP=1).
set -u
build=$1
source_dir=$2
id=io.github.pelix.Pelix
xvfb_tools="xdotool desktop-file-validate appstreamcli groff man identify compare"
source "$source_dir/tests/xvfb.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
pelix=$prefix/bin/pelix
[ -x "$pelix" ] || { echo "FAIL: $pelix was not installed"; exit 1; }

# --- The desktop entry --------------------------------------------------------
desktop=$prefix/share/applications/$id.desktop
if [ -f "$desktop" ]; then
  out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] &&
    pass "desktop-file-validate accepts $id.desktop" ||
    fail "desktop-file-validate: $out"
  for line in "Name=Pelix" "Icon=$id" "Categories=Network;News;" "Type=Application"; do
    grep -qxF "$line" "$desktop" || fail "$id.desktop has no line $line"
  done
  grep -q '^Comment=.' "$desktop" || fail "$id.desktop has no Comment"
  exec_prog=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$prefix/bin/$exec_prog" ] || fail "Exec=$exec_prog is not the installed program"
else
  fail "no desktop entry $desktop"
fi

# --- The command line, without a display ------------------------------------
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
(cd "$work" && nodisplay "$pelix" --help >"$work/help.out" 2>"$work/help.err")
code=$?
[ $code -eq 0 ] || fail "pelix --help exited with $code: $(cat "$work/help.err")"
grep -q '^Usage: pelix \[options\] \[FILE\]' "$work/help.out" || fail "--help printed no usage line"
grep -q -- '--version' "$work/help.out" || fail "--help does not mention --version"
[ -s "$work/help.err" ] && fail "--help wrote to standard error: $(cat "$work/help.err")"

nodisplay "$pelix" --version >"$work/version.out" 2>"$work/version.err"
code=$?
[ $code -eq 0 ] || fail "pelix --version exited with $code"
version=$(sed -n 's/^PELIX \([0-9][0-9.]*\)$/\1/p' "$work/version.out")
[ -n "$version" ] || fail "--version printed '$(cat "$work/version.out")', not 'PELIX <version>'"
[ "$(wc -l <"$work/version.out")" -eq 1 ] || fail "--version printed more than one line"

for wrong in "--no-such-option" "-q" "first second"; do
  # shellcheck disable=SC2086 # the two-file case is two words on purpose
  nodisplay "$pelix" $wrong >"$work/wrong.out" 2>"$work/wrong.err"
  code=$?
  [ $code -eq 2 ] || fail "pelix $wrong exited with $code, not 2"
  [ -s "$work/wrong.out" ] && fail "pelix $wrong wrote to standard output"
  grep -q '^Usage: pelix' "$work/wrong.err" || fail "pelix $wrong printed no usage on standard error"
done
[ $failures -eq 0 ] && pass "--help and --version exit 0 without a display; wrong use exits 2 with the usage on stderr"

# --- The help document, found from the prefix -------------------------------
guide=$(sed -n "s/^The user's guide: //p" "$work/help.out")
[ "$guide" = "$prefix/share/pelix/help/index.html" ] ||
  fail "the installed program finds its help at '$guide', not in the prefix"
cmp -s "$prefix/share/pelix/help/index.html" "$source_dir/docs/help/index.html" ||
  fail "the installed help differs from docs/help/index.html"

# --- The AppStream metadata -----------------------------------------------------
metainfo=$prefix/share/metainfo/$id.metainfo.xml
if [ -f "$metainfo" ]; then
  out=$(appstreamcli validate --no-net "$metainfo" 2>&1) &&
    pass "appstreamcli validate --no-net accepts $id.metainfo.xml" ||
    fail "appstreamcli validate: $out"
  grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the metadata's release is not the program's version $version"
  grep -q '<screenshot type="default">' "$metainfo" || fail "the metadata has no screenshot"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not name the desktop entry"
else
  fail "no metadata $metainfo"
fi

# --- The icons ------------------------------------------------------------------
icons=$prefix/share/icons/hicolor
for size in 16 22 24 32 48 64 128 256; do
  png=$icons/${size}x$size/apps/$id.png
  got=$(identify -format '%m %wx%h' "$png" 2>/dev/null)
  [ "$got" = "PNG ${size}x$size" ] || fail "icon $png: '$got', not a ${size}x$size PNG"
done
# The 32 x 32 icon is the icon resource's picture itself (ImageMagick reads
# the XPM on its own), and the enlargements repeat its pixels exactly.
same_pixels() { # a b -> the number of pixels that differ, colour or opacity
  compare -metric AE "$1" "$2" null: 2>&1
}
convert "$source_dir/resources/pictures/icon2.xpm" "png32:$work/icon2.png"
diff=$(same_pixels "$work/icon2.png" "$icons/32x32/apps/$id.png")
[ "$diff" = 0 ] || fail "the 32x32 icon is not icon 2 of the resources ($diff pixels differ)"
for size in 64 128 256; do
  convert "$icons/${size}x$size/apps/$id.png" -sample 32x32 "png32:$work/sampled.png"
  diff=$(same_pixels "$icons/32x32/apps/$id.png" "$work/sampled.png")
  [ "$diff" = 0 ] || fail "the ${size}x$size icon is not the 32x32 one enlarged ($diff pixels differ)"
done
alpha=$(convert "$icons/32x32/apps/$id.png" -alpha extract -format '%[fx:minima] %[fx:maxima]' info:)
[ "$alpha" = "0 1" ] || fail "the 32x32 icon's opacity runs over '$alpha', not from clear to opaque"
[ $failures -eq 0 ] && pass "icons in 8 sizes, made from icon 2"

# --- The manual page --------------------------------------------------------------
man=$prefix/share/man/man1/pelix.1
if [ -f "$man" ]; then
  warnings=$(groff -man -Tutf8 -ww -z "$man" 2>&1)
  [ -z "$warnings" ] || fail "groff warns about pelix.1: $warnings"
  # (man prints plain text into a pipe; any overstrike left is removed.)
  text=$(MANWIDTH=80 man -l "$man" 2>/dev/null | sed 's/.\x08//g')
  for want in "pelix - a newsreader" "--version" "newsrc" "Pelix $version"; do
    grep -qF -- "$want" <<<"$text" || fail "the manual page does not show '$want'"
  done
else
  fail "no manual page $man"
fi

# --- FILE is read as newsrc, by the installed program in a real window ------
# The state list the program writes on SIGUSR1 gives the group list's rows;
# expanding "Subscribed" shows one row for each hierarchy of the file read.
mkdir "$work/run"
printf '%s\n' 'comp.lang.c: 1-20' 'rec.arts.books: 1' >"$work/run/newsrc"
printf '%s\n' 'alt.test: 1' 'news.announce: 1-3' 'sci.physics: 1' 'misc.misc! 1' >"$work/other.rc"

pid=
trap 'stop; kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
stop() { [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; pid=; }
dump() { # the list after a fresh SIGUSR1, on standard output
  local before serial
  before=$(sed -n 's/^serial //p' "$work/state" 2>/dev/null)
  kill -USR1 "$pid" 2>/dev/null || return 1
  for _ in $(seq 450); do # up to 45 s on a loaded machine
    serial=$(sed -n 's/^serial //p' "$work/state" 2>/dev/null)
    if [ -n "$serial" ] && [ "$serial" != "$before" ]; then cat "$work/state"; return 0; fi
    sleep 0.1
  done
  return 1
}
rows() { dump | sed -n 's/.*class="CpxHierListBox".* count=\([0-9]*\).*/\1/p'; }
# expand_subscribed ARGS...: starts the installed pelix in $work/run, opens
# "Subscribed" with a click and Keypad +, and leaves the rows in $n.
expand_subscribed() {
  n=none
  (cd "$work/run" && PELIX_STATE_DUMP=$work/state exec "$pelix" "$@" >/dev/null 2>>"$work/pelix.log") &
  pid=$!
  timeout 60 xdotool search --sync --onlyvisible --name "News Groups" >/dev/null 2>&1 || return 1
  local line x y
  line=$(dump | grep 'class="CpxHierListBox"') || return 1
  IFS=, read -r x y _ _ <<<"$(sed 's/.* screen=\([0-9,-]*\).*/\1/' <<<"$line")"
  xdotool mousemove $((x + 30)) $((y + 6)) click 1 key KP_Add
  for _ in $(seq 300); do # up to a minute on a loaded machine
    n=$(rows)
    [ "${n:-2}" -gt 2 ] && break
    sleep 0.2
  done
}
expand_subscribed "$work/other.rc"
[ "$n" = 5 ] && pass "pelix FILE read FILE (Subscribed shows its 3 hierarchies)" ||
  fail "pelix FILE: $n rows after expanding Subscribed, not 2 + 3 of FILE (./newsrc would give 4)"

# F1 in the installed program opens the help window with the installed guide.
xdotool key F1
timeout 60 xdotool search --sync --onlyvisible --name " Help\$" >/dev/null 2>&1 &&
  pass "F1 opens the help window" || fail "F1 opened no help window"
stop

expand_subscribed
[ "$n" = 4 ] && pass "pelix without FILE read ./newsrc" ||
  fail "pelix without FILE: $n rows after expanding Subscribed, not 2 + 2 of ./newsrc"
stop

if [ $failures -ne 0 ]; then
  echo "--- pelix's messages"; cat "$work/pelix.log" 2>/dev/null
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS: installed into a temporary prefix and checked"
