#!/usr/bin/env bash
# Runs the real desktop program under a virtual X server with a window manager, at scale
# factors 1 and 2 on a 1280 x 1024 screen, and checks what offscreen tests cannot see:
#  - the whole frame, title bar included, lies on the screen;
#  - the main form's window cannot be closed: a click on the right end of its title bar
#    (where a close box would be), Ctrl+F4, then File New (key N) and Open (key O,
#    cancelled with Escape) leave the program running.
# usage: main_window_check.sh NVC11 LANGUAGE_SYS [SCREENSHOT_DIR]
set -euo pipefail
program=$(realpath "$1")
catalogue=$(realpath "$2")
shots=${3:+$(realpath "$3")}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$catalogue" "$work/language.sys"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts Xvfb on a display no other server uses and sets DISPLAY to it.
start_display() {
  local number=$((90 + RANDOM % 400))
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb$number.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    DISPLAY=":$number" xdpyinfo >/dev/null 2>&1 && { export DISPLAY=":$number"; return; }
    sleep 0.1
  done
  fail "Xvfb did not start on :$number"
}

check_scale() {
  local scale=$1
  start_display
  openbox >"$work/openbox.log" 2>&1 &
  pids+=($!)
  sleep 1
  (cd "$work" && QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale exec "$program") >"$work/app.log" 2>&1 &
  local app=$!
  pids+=("$app")
  local window=""
  for _ in $(seq 100); do
    # The main window's title carries the version ("NVC446 V2.13 ..."); the splash has none.
    window=$(xdotool search --onlyvisible --name ' V[0-9]' 2>/dev/null | tail -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { cat "$work/app.log" "$work/openbox.log" >&2; fail "scale $scale: no window"; }
  sleep 2.5  # the splash goes (after 2 s), the frame settles inside the screen

  # The frame's outer rectangle (the window manager's decorations included) lies inside the
  # 1280 x 1024 screen: the top-level ancestor of the program's window is that frame.
  local info x y w h frame=$window root parent
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  while parent=$(xwininfo -tree -id "$frame" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
    [ -n "$parent" ] && [ "$parent" != "$root" ]; do
    frame=$parent
  done
  info=$(xwininfo -id "$frame")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  ((x >= 0 && y >= 0 && x + w <= 1280 && y + h <= 1024)) || fail "scale $scale: frame at $x,$y size ${w}x$h"

  [ -n "$shots" ] && import -window root "$shots/main-window-scale$scale.png"

  # Where a close box of the child window would be: right end of its title bar, below
  # the menu bar and the toolbar.
  local client cx cy cw
  client=$(xwininfo -id "$window")
  cx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$client")
  cy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$client")
  cw=$(sed -n 's/.*Width: *//p' <<<"$client")
  local dx dy
  for dy in 74 78 82; do
    for dx in 20 24 28 32; do
      xdotool mousemove $((cx + cw - dx * scale)) $((cy + dy * scale)) click 1
      sleep 0.1
    done
  done
  xdotool windowactivate --sync "$window" key ctrl+F4
  sleep 0.3
  xdotool key n
  sleep 0.5
  xdotool key o
  sleep 1
  xdotool key Escape
  sleep 0.5
  kill -0 "$app" 2>/dev/null || { cat "$work/app.log" >&2; fail "scale $scale: the program ended"; }
  [ -n "$shots" ] && import -window root "$shots/after-close-attempts-scale$scale.png"
  kill "$app"
  echo "scale $scale: frame ${w}x$h at $x,$y inside the screen; program still running after the close attempts"
}

check_scale 1
check_scale 2
echo "PASS"
