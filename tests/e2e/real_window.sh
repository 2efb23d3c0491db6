#!/usr/bin/env bash
# A new player in a real window on a private X server, with the server's own mouse and keyboard:
# quick clicks (press and release at once) on the title's Play, the nickname typed and Enter, the
# advisor's pages clicked through, the side menu and the shop from the HUD, Escape, then the
# window's close button. The save afterwards holds the nickname; the screenshots are the X
# server's. The game's script only reports what it reached (its screenshots mark the moments); the
# input is all the X server's.
source "$(dirname "$0")/lib.sh"

skip() { echo "SKIP: $* (scripts/install-deps.sh installs it)"; exit 77; }
for tool in Xvfb xdotool import; do command -v "$tool" > /dev/null || skip "$tool is missing"; done
PY=""
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import Xlib' 2> /dev/null; then PY=$candidate; break; fi
done
[ -n "$PY" ] || skip "python3 with Xlib (python3-xlib) is missing"

# Polls CONDITION (a command) every 0.2 s for up to SECONDS; fails with WHAT.
await() {
  local seconds=$1 what=$2; shift 2
  local tries=$((seconds * 5))
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "$what (after ${seconds} s)"
    [ -z "$game" ] || kill -0 "$game" 2> /dev/null || fail "$what: the game ended: $(tail -3 game.log)"
    sleep 0.2
  done
}
shown() { [ "$(png size "$1" 2> /dev/null)" = "1280 720" ]; }
game=""
xvfb=""
cleanup() {
  [ -z "$game" ] || kill "$game" 2> /dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2> /dev/null || true
}
trap 'cleanup; [ -n "${MENAGERIE_KEEP_E2E:-}" ] || rm -rf "$WORK"' EXIT

# A display of its own: the X server picks a free number and tells it on a pipe.
exec 3> display.txt
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp > xvfb.log 2>&1 &
xvfb=$!
exec 3>&-
has_display() { [ -s display.txt ]; }
await 10 "Xvfb did not start: $(cat xvfb.log)" has_display
export DISPLAY=":$(head -1 display.txt)"

# The script marks where the game got to; every input comes from the X server.
cat > marks.script << 'EOF'
wait state mainmenu 60s
screenshot mark_title.png
wait state map 120s
wait dialog 60s
screenshot mark_park.png
wait quest quest_help_pen 120s
wait nodialog 120s
screenshot mark_ready.png
wait page 0 120s
screenshot mark_shop.png
EOF
# Under the sanitizers, leaks are not looked for here: the desktop's own libraries that a window
# loads (D-Bus, the X and GL drivers) leak at exit; the headless runs check the game's.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$GAME" --fixed-step --seed 1 --data "$BUILD/data" --home "$WORK/home" --size 1280x720 \
  --script marks.script > game.log 2>&1 &
game=$!
window=$(timeout 20 xdotool search --sync --name '^Menagerie$' | head -1) || fail "no window named Menagerie"
[ "$(xdotool getwindowname "$window")" = Menagerie ] || fail "the window's title: $(xdotool getwindowname "$window")"
read -r width height < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\)/\1 \2/p')
[ "$width $height" = "1280 720" ] || fail "the window is ${width}x${height}, not 1280x720"
xdotool windowfocus --sync "$window"

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
snap() { import -window "$window" "$1"; }
await 60 "the title screen did not come" shown mark_title.png
click 640 505
# The nickname box has the focus once it shows; the typing goes to the focused window.
nickname_asked() { snap nickname.png && [ "$(png pixel nickname.png 850 240)" = "0 0 0" ]; }
await 20 "Play did not ask for a nickname" nickname_asked
xdotool type --delay 30 Zoe
xdotool key Return
await 60 "the park did not open with the advisor's words" shown mark_park.png

# Each click turns the advisor's page, until she waits for the first pen to be built.
pages_read() {
  shown mark_ready.png && return 0
  click 640 620
  return 1
}
await 60 "the advisor's pages did not close" pages_read
snap park.png
[ "$(png size park.png)" = "1280 720" ] || fail "the X server's screenshot of the park: $(png size park.png)"

# The side menu opens with a quick click on its HUD button; the shop with one on its own.
# The shop button's orange under the menu button; the shop's white close cross at the top right.
menu_open() { snap menu.png && [ "$(png pixel menu.png 1200 120)" = "247 160 49" ]; }
click 1243 38
await 10 "the side menu did not open on a quick click" menu_open
click 1222 145
await 10 "the shop did not open on a quick click" shown mark_shop.png
snap shop.png
[ "$(png pixel shop.png 1228 48)" = "255 255 255" ] || fail "the shop shows no close cross: $(png pixel shop.png 1228 48)"
xdotool key Escape
shop_closed() { snap closed.png && [ "$(png pixel closed.png 1228 48)" != "255 255 255" ]; }
await 10 "Escape did not close the shop" shop_closed

# The window's close button: the game leaves by itself, saving the park.
"$PY" "$HERE/close_window.py" "$window" || fail "could not ask the window to close"
ended() { ! kill -0 "$game" 2> /dev/null; }
await 20 "the game did not end when its window was closed" ended
wait "$game" || fail "the game ended with an error: $(tail -3 game.log)"
game=""
"$GAME" save dump --home "$WORK/home" > dump.txt || fail "the save is not whole: $(head -3 dump.txt)"
grep -q '"nick" = "Zoe"' dump.txt || fail "the save lost the nickname: $(grep -m1 '"nick"' dump.txt)"
grep -q 'building "buildings_entrance"' dump.txt || fail "the save holds no park"
