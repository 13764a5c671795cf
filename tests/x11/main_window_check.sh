#!/usr/bin/env bash
# Runs the real desktop program under a virtual X server with a window manager, at scale
# factors 1 and 2 on a 1280 x 1024 screen, and checks what offscreen tests cannot see:
#  - the whole frame, title bar included, lies on the screen once it has stopped moving
#    (with settings of its own, so that nothing another run stored changes the window);
#  - the window's class is the desktop entry's StartupWMClass, so that a task bar matches
#    the window with the entry;
#  - the main form's window cannot be closed: a click on the right end of its title bar
#    (where a close box would be), Ctrl+F4, then File New (key N) and Open (key O,
#    cancelled with Escape) leave the program running.
# usage: main_window_check.sh NVC11 LANGUAGE_SYS [SCREENSHOT_DIR]
set -euo pipefail
program=$(realpath "$1")
catalogue=$(realpath "$2")
shots=${3:+$(realpath "$3")}
work=$(mktemp -d)
# Every process started, one id a line: the two scales run side by side in subshells.
pids=$work/pids
cleanup() {
  [ -f "$pids" ] && while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$pids"
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$catalogue" "$work/language.sys"
desktop_entry=$(dirname "$(realpath "$0")")/../../res/org.nvc11.nvc11.desktop
# Settings of this run alone: an empty settings folder and home.
export XDG_CONFIG_HOME=$work/config HOME=$work/home
mkdir -p "$XDG_CONFIG_HOME" "$HOME"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the command every 0.1 s until it succeeds; false after TENTHS tries.
await() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Starts Xvfb on a display no other server uses (the server picks it and names it through
# -displayfd) and sets DISPLAY to it.
start_display() {
  local named=$work/display$1 number=
  # -noreset: the server would otherwise reset when its last client goes, refusing whoever
  # connects in that moment.
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$named" >"$work/xvfb$1.log" 2>&1 &
  echo $! >>"$pids"
  named_display() { number=$(head -1 "$named" 2>/dev/null) && [ -n "$number" ]; }
  await 100 named_display || fail "Xvfb did not start: $(cat "$work/xvfb$1.log")"
  await 100 env DISPLAY=":$number" xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not answer on :$number"
  export DISPLAY=":$number"
}

# Openbox names its theme on the root window once it has loaded it, late in its start.
wm_running() { xprop -root _OB_THEME 2>/dev/null | grep -q "="; }
# The program's visible top-level windows, one id a line.
visible_windows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null || true; }
window_count_is() { [ "$(visible_windows "$1" | wc -l)" -eq "$2" ]; }

check_scale() {
  local scale=$1 log=$work/app$1.log
  start_display "$scale"
  openbox >"$work/openbox$scale.log" 2>&1 &
  local wm=$!
  echo $wm >>"$pids"
  await 100 wm_running ||
    fail "scale $scale: openbox did not start on $DISPLAY ($(kill -0 $wm 2>/dev/null && echo running || echo ended)): $(cat "$work/openbox$scale.log")"
  (cd "$work" && QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale exec "$program") >"$log" 2>&1 &
  local app=$!
  echo "$app" >>"$pids"
  local window=""
  find_main() {
    # The main window's title carries the version ("NVC446 V2.13 ..."); the splash has none.
    window=$(xdotool search --onlyvisible --name ' V[0-9]' 2>/dev/null | tail -1) && [ -n "$window" ]
  }
  await 100 find_main || { cat "$log" "$work/openbox$scale.log" >&2; fail "scale $scale: no window"; }
  # The splash goes (after 2 s) and leaves the main window alone on the screen.
  await 100 window_count_is "$app" 1 || fail "scale $scale: the splash stayed"

  # The frame's outer rectangle (the window manager's decorations included) lies inside the
  # 1280 x 1024 screen once the window manager and the program have placed it: the top-level
  # ancestor of the program's window is that frame, and it is placed when its rectangle has
  # stayed the same for half a second.
  local info x y w h frame root parent geometry last="" same=0
  root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  read_frame() {
    frame=$window
    while parent=$(xwininfo -tree -id "$frame" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
      [ -n "$parent" ] && [ "$parent" != "$root" ]; do
      frame=$parent
    done
    info=$(xwininfo -id "$frame")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
  }
  frame_settled() {
    read_frame
    geometry="$x,$y ${w}x$h"
    if [ "$geometry" = "$last" ]; then same=$((same + 1)); else same=0; last=$geometry; fi
    ((same >= 5))
  }
  await 150 frame_settled || fail "scale $scale: the frame kept moving (last at $geometry)"
  ((x >= 0 && y >= 0 && x + w <= 1280 && y + h <= 1024)) || fail "scale $scale: frame at $x,$y size ${w}x$h"

  local wanted_class window_class
  wanted_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
  window_class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"/\1/p')
  [ -n "$wanted_class" ] && [ "$window_class" = "$wanted_class" ] ||
    fail "scale $scale: window class '$window_class', desktop entry's StartupWMClass '$wanted_class'"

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
  xdotool key n
  # The Open dialog (key O) shows once the program has handled the keys before it; Escape
  # closes it again.
  xdotool key o
  await 100 window_count_is "$app" 2 || { cat "$log" >&2; fail "scale $scale: no Open dialog after the close attempts"; }
  xdotool key Escape
  await 100 window_count_is "$app" 1 || fail "scale $scale: the Open dialog stayed"
  kill -0 "$app" 2>/dev/null || { cat "$log" >&2; fail "scale $scale: the program ended"; }
  [ -n "$shots" ] && import -window root "$shots/after-close-attempts-scale$scale.png"
  kill "$app"
  echo "scale $scale: frame ${w}x$h at $x,$y inside the screen; program still running after the close attempts"
}

# Both scales at once, each on a display of its own.
check_scale 1 &
first=$!
check_scale 2 &
second=$!
wait $first || fail "scale 1"
wait $second || fail "scale 2"
echo "PASS"
