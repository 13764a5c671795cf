#!/usr/bin/env bash
# Walks every feature of the channel table as a technician does, under a real X server
# with a window manager, driven by xdotool, and reads each result from outside the
# program: from the saved parameter file with nvc11-cli show, from the clipboard with
# xclip, and from the accessibility bus (where a screen reader reads the table, its menus
# and the status bar). Each walk starts the program anew on its own file.
# usage: channel_table_walk.sh NVC11 NVC11_CLI LANGUAGE_SYS [SCREENSHOT_DIR]
set -euo pipefail
program=$(realpath "$1")
cli=$(realpath "$2")
catalogue=$(realpath "$3")
shots=${4:+$(realpath "$4")}
here=$(dirname "$(realpath "$0")")
probe() { /usr/bin/python3 "$here/atspi_probe.py" "$@"; }
work=$(mktemp -d)
pids=$work/pids
cleanup() {
  [ -f "$pids" ] && while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$pids"
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $walk: $*" >&2; [ -n "$shots" ] && import -window root "$shots/fail-$walk.png" || true; exit 1; }

# Runs the command every 0.1 s until it succeeds; false after TENTHS tries.
await() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# A display, a window manager and an accessibility bus of this script's own.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
echo $! >>"$pids"
await 100 test -s "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
await 100 xdpyinfo || { echo "Xvfb does not answer" >&2; exit 1; }
openbox >"$work/openbox.log" 2>&1 &
echo $! >>"$pids"
await 100 sh -c 'xprop -root _OB_THEME | grep -q "="' || { echo "openbox did not start" >&2; exit 1; }
eval "$(dbus-launch --sh-syntax)"
echo "$DBUS_SESSION_BUS_PID" >>"$pids"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
echo $! >>"$pids"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR

app=""
# A program directory and a parameter file of the walk's own: the 446 MHz channels in
# channels 1 to 8, busy lockout on channels 3 and 5; the program started and the file
# opened with the O key and the file dialog, as a user does.
start() {
  walk=$1
  dir=$work/$walk
  file=$dir/plan.dat
  mkdir -p "$dir"
  cp "$catalogue" "$dir/language.sys"
  (cd "$dir" && "$cli" new plan.dat >/dev/null)
  for channel in 1 2 3 4 5 6 7 8; do (cd "$dir" && "$cli" channel plan.dat "$channel" --rx "$channel" >/dev/null 2>&1); done
  for channel in 3 5; do (cd "$dir" && "$cli" channel plan.dat "$channel" --lockout on >/dev/null); done
  cp "$file" "$dir/before.dat"
  (cd "$dir" && exec "$program") >"$dir/app.log" 2>&1 &
  app=$!
  echo "$app" >>"$pids"
  # The main window: the program's visible window that is not the splash screen.
  main_window() {
    local candidate
    window=""
    for candidate in $(xdotool search --onlyvisible --pid "$app" --name ' V[0-9]' 2>/dev/null); do
      xprop -id "$candidate" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q SPLASH || window=$candidate
    done
    [ -n "$window" ]
  }
  await 150 main_window || fail "no main window: $(cat "$dir/app.log")"
  # The splash goes after 2 s and leaves the main window alone.
  await 100 sh -c "[ \$(xdotool search --onlyvisible --pid $app | wc -l) -eq 1 ]" || fail "the splash stayed"
  # The window takes keys once the window manager has given it the focus.
  local tries
  for tries in 1 2 3 4 5; do
    xdotool windowactivate --sync "$window" key o
    await 20 sh -c "[ \$(xdotool search --onlyvisible --pid $app | wc -l) -eq 2 ]" && break
  done
  [ "$tries" -lt 5 ] || fail "no Open dialog"
  xdotool type --delay 10 "$file"
  xdotool key Return
  await 100 sh -c "xdotool getwindowname $window | grep -q plan.dat" || fail "the file did not open"
  await 100 probe cell 1 1 || fail "the table is not on the accessibility bus"
}
# Saves with File > Save (Alt+F, S) and ends the program once the file has been written.
# The program takes the keys in the order they were sent, so the menu opens only after
# everything typed before it has been handled.
save_and_quit() {
  local stamp
  stamp=$(stat -c %y "$file")
  xdotool key alt+f
  await_menu
  xdotool key s
  await 50 sh -c "[ \"\$(stat -c %y '$file')\" != '$stamp' ]" || true
  kill "$app"
  wait "$app" 2>/dev/null || true
}
# Waits until the program shows no window but the main one (a dialog has closed).
await_main_alone() { await 50 sh -c "[ \$(xdotool search --onlyvisible --pid $app | wc -l) -eq 1 ]" || fail "a dialog stayed"; }
# Waits until the clipboard holds N lines of text.
await_clipboard_lines() {
  await 50 sh -c "[ \$(xclip -o -selection clipboard -t text/plain 2>/dev/null | grep -c .) -eq $1 ]" ||
    fail "$2: $(xclip -o -selection clipboard -t text/plain 2>/dev/null)"
}
quit() { kill "$app"; wait "$app" 2>/dev/null || true; }
click_cell() {
  local at
  at=$(probe cell "$1" "$2") || fail "cell $1,$2 not found"
  # shellcheck disable=SC2086
  xdotool mousemove $at click ${3:-1}
}
ctrl_click_cell() {
  local at
  at=$(probe cell "$1" "$2") || fail "cell $1,$2 not found"
  # shellcheck disable=SC2086
  xdotool mousemove $at keydown ctrl click 1 keyup ctrl
}
# Column COLUMN (1 = channel number) of channel ROW in the saved file.
saved() { "$cli" show "$file" | awk -F'\t' -v row="$1" -v column="$2" '$1 == row { print $column; exit }'; }
expect_saved() {
  local got
  got=$(saved "$1" "$2")
  [ "$got" = "$3" ] || fail "channel $1 column $2: '$got', expected '$3'"
}
shift_down() { for _ in $(seq "$1"); do xdotool key shift+Down; done; }
await_menu() { await 50 probe menu || fail "no menu on the accessibility bus"; }
# Shift+F10, then Down: the entries of the context menu as a screen reader hears them.
open_context_menu() {
  xdotool key shift+F10
  heard=$(probe focus Down) || fail "the context menu is not on the accessibility bus"
}

# Set for selected channels from the Edit menu, by keyboard alone after the first click:
# Shift+Down to channel 8, Alt+E, S, then the dialog: Tab to Power, tick it, Low, Enter.
walk_set_for_selected() {
  start set-for-selected
  click_cell 1 1
  shift_down 7
  xdotool key alt+e
  await_menu
  [ -n "$shots" ] && import -window root "$shots/edit-menu-over-selection.png"
  xdotool key s
  await 50 sh -c "[ \$(xdotool search --onlyvisible --pid $app | wc -l) -eq 2 ]" || fail "no dialog"
  xdotool key Tab Tab Tab space Tab Down Return
  await_main_alone
  save_and_quit
  for channel in 1 2 3 4 5 6 7 8; do expect_saved "$channel" 10 Low; done
  expect_saved 3 6 On
}

# Fill frequencies by its key over three empty rows.
walk_fill() {
  start fill
  click_cell 10 1
  shift_down 2
  xdotool key ctrl+d
  await 50 sh -c "[ \$(xdotool search --onlyvisible --pid $app | wc -l) -eq 2 ]" || fail "no dialog"
  xdotool key ctrl+a
  xdotool type --delay 10 "446.00625"
  xdotool key Return
  await_main_alone
  save_and_quit
  expect_saved 10 2 446.00625
  expect_saved 11 2 446.01875
  expect_saved 12 2 446.03125
}

# Copy from the Edit menu and from the context menu: every selected row on the clipboard.
walk_copy() {
  start copy
  click_cell 1 1
  shift_down 2
  xdotool key alt+e
  await_menu
  xdotool key c
  await_clipboard_lines 4 "Edit > Copy"
  click_cell 5 2
  shift_down 1
  open_context_menu
  [ -n "$shots" ] && import -window root "$shots/context-menu.png"
  grep -qx "Copy" <<<"$heard" || fail "the context menu does not list Copy: $heard"
  [ -n "$(head -1 <<<"$heard")" ] || fail "the context menu has no accessible name"
  xdotool key c
  await_clipboard_lines 3 "context menu Copy"
  quit
}

# Cut from the context menu and Delete from the Edit menu empty every selected channel.
walk_cut_and_delete() {
  start cut-and-delete
  click_cell 2 1
  shift_down 1
  open_context_menu
  xdotool key u
  click_cell 5 1
  shift_down 2
  xdotool key alt+e
  await_menu
  xdotool key d
  await 50 sh -c "[ \$(xdotool search --onlyvisible --pid $app | wc -l) -eq 2 ]" || fail "no question"
  xdotool key y
  await_main_alone
  save_and_quit
  for channel in 2 3 5 6 7; do expect_saved "$channel" 2 ""; done
  expect_saved 4 2 446.04375
  expect_saved 8 2 446.09375
}

# Two selected rows dragged with the mouse: press, moves, release.
walk_drag() {
  start drag
  click_cell 1 1
  ctrl_click_cell 2 1
  local from to fx fy tx ty
  from=$(probe cell 2 3) to=$(probe cell 10 3)
  read -r fx fy <<<"$from"
  read -r tx ty <<<"$to"
  xdotool mousemove "$fx" "$fy" mousedown 1
  for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove "$fx" $((fy + (ty - fy) * step / 10))
    sleep 0.05
  done
  xdotool mouseup 1
  save_and_quit
  expect_saved 9 2 446.00625
  expect_saved 10 2 446.01875
  expect_saved 1 2 446.03125
  expect_saved 8 2 ""
}

# N typed into a code cell edits the cell; File > New does not run.
walk_letter_in_cell() {
  start letter-in-cell
  click_cell 1 3
  xdotool key n
  # What a File > New would show first: a question or a new title.
  await 10 sh -c "[ \$(xdotool search --onlyvisible --pid $app | wc -l) -gt 1 ]" && fail "N opened a window"
  xdotool getwindowname "$window" | grep -q plan.dat || fail "N ran a command: $(xdotool getwindowname "$window")"
  xdotool key Escape
  save_and_quit
  cmp -s "$file" "$dir/before.dat" || fail "the file changed"
}

# Channels 3 and 5 (busy lockout on) copied and pasted into 11 and 13 keep the lockout.
walk_copy_paste_lockout() {
  start copy-paste-lockout
  click_cell 3 1
  ctrl_click_cell 5 1
  xdotool key ctrl+c
  click_cell 11 1
  ctrl_click_cell 13 1
  xdotool key ctrl+v
  save_and_quit
  expect_saved 11 6 On
  expect_saved 13 6 On
  expect_saved 11 2 446.03125
  expect_saved 13 2 446.05625
}

# A value this edition cannot hold keeps the editor open with the reason in the status
# bar; Escape gives up and the channel keeps its value.
walk_refused_value() {
  start refused-value
  click_cell 1 1
  xdotool type --delay 10 "446.10625"
  xdotool key Return
  await 50 sh -c "/usr/bin/python3 '$here/atspi_probe.py' status | grep -q 446.10625" ||
    fail "no reason in the status bar: $(probe status)"
  [ -n "$shots" ] && import -window root "$shots/refused-value.png"
  xdotool key Escape
  save_and_quit
  expect_saved 1 2 446.00625
}

for walk_name in set_for_selected fill copy cut_and_delete drag letter_in_cell copy_paste_lockout refused_value; do
  walk=$walk_name
  "walk_$walk_name"
  echo "ok: $walk_name"
done
