#!/usr/bin/env bash
# Pictures of the two tool dialogs and the variable and constant browser on
# the sample project, and of the call tree window on testdata/report_calls
# (the sample calls nothing recursively), drawn by the real program under a
# real window manager (Xvfb and openbox), for docs/. Each is taken of the
# whole screen and cut to the window with its frame.
# Usage: gui/screenshot-tools.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source gui/wm_session.sh 1280x900 "${1:-build}"
QUILLON_INI=$work/QUILLON.INI "$build/quillon" samples/inventory/INVENTRY.VBP >/dev/null 2>&1 &
app=$!
pids+=($app)
xdotool search --sync --name "Quillon 3.0 - INVENTRY.VBP" >/dev/null
sleep 2  # the analysis

# Saves the screen cut to the window with the title $1 and its frame: the
# client area from xwininfo, the frame around it from the window manager's
# _NET_FRAME_EXTENTS (left, right, top, bottom).
crop_window() {  # crop_window TITLE PICTURE
  local window info x y w h left right top bottom
  window=$(xdotool search --sync --limit 1 --name "^$1\$")
  info=$(xwininfo -id "$window")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/Width:/ {print $2}' <<<"$info")
  h=$(awk '/Height:/ {print $2}' <<<"$info")
  IFS=', ' read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
                                             sed 's/.*= //')
  import -window root "$work/screen.png"
  convert "$work/screen.png" \
    -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" +repage \
    "docs/$2"
}

# Opens a window through an access key of the main window's menus (File:
# f), lets `prepare` type into it, saves the screen cut to the window and
# closes it with Escape.
shoot() {
  local menu=$1 key=$2 title=$3 picture=$4 prepare=$5
  xdotool key "alt+$menu"
  sleep 0.5
  xdotool key "$key"
  xdotool search --sync --name "^$title\$" >/dev/null
  sleep 0.5
  $prepare
  sleep 0.5
  crop_window "$title" "$picture"
  xdotool key Escape
  sleep 0.5
}

# The constants module of GLOBALS.BAS, the module of the sample's constants.
choose_globals() {
  xdotool key Tab Tab Tab Tab Tab Tab
  xdotool key alt+Down
  sleep 0.3
  xdotool key Down Down Return
}
shoot f g "Generate constants module" screenshot-constants-module.png choose_globals
shoot f a "Archive Project Files" screenshot-archive.png true

# The variables and constants sorted by file, a line selected: the list
# through its header's access key.
select_global() {
  xdotool key alt+f alt+a Down Down Down Down Down Down Down Down
}
shoot v v "Variables and constants" screenshot-variables.png select_global

# The call tree of all procedures, three levels opened down to the call of
# A that B makes while A is on the path.
kill "$app"
wait "$app" 2>/dev/null || true  # its windows gone before the next search
QUILLON_INI=$work/QUILLON.INI "$build/quillon" testdata/report_calls/CALLS.MAK >/dev/null 2>&1 &
pids+=($!)
xdotool search --sync --name "Quillon 3.0 - CALLS.MAK" >/dev/null
sleep 2
xdotool key alt+v
sleep 0.5
xdotool key c c Return  # "Procedure &call tree" is the second item with the key c
sleep 0.3
xdotool key a
xdotool search --sync --name "^Procedure Call Tree\$" >/dev/null
sleep 0.5
# The project item, the main form; then CALLS.BAS, its A, and the B that A calls.
xdotool key Right Down Right Down Down Down Right Down Right Down Right Down
sleep 0.5
crop_window "Procedure Call Tree" screenshot-call-tree.png
echo "docs/screenshot-constants-module.png docs/screenshot-archive.png" \
  "docs/screenshot-variables.png docs/screenshot-call-tree.png updated"
