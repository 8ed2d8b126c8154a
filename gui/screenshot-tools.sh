#!/usr/bin/env bash
# Pictures of the two tool dialogs on the sample project, drawn by the real
# program under a real window manager (Xvfb and openbox), for docs/. Each is
# taken of the whole screen and cut to the dialog with its frame.
# Usage: gui/screenshot-tools.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source gui/wm_session.sh 1280x900 "${1:-build}"
QUILLON_INI=$work/QUILLON.INI "$build/quillon" samples/inventory/INVENTRY.VBP >/dev/null 2>&1 &
pids+=($!)
xdotool search --sync --name "Quillon 3.0 - INVENTRY.VBP" >/dev/null
sleep 2  # the analysis

# Opens a dialog through the File menu's access key, lets `prepare` type
# into it, and saves the screen cut to the dialog.
shoot() {
  local key=$1 title=$2 picture=$3 prepare=$4
  xdotool key alt+f
  sleep 0.5
  xdotool key "$key"
  local window
  window=$(xdotool search --sync --name "^$title\$" | head -1)
  sleep 0.5
  $prepare
  sleep 0.5
  # The client area from xwininfo, the frame around it from the window
  # manager's _NET_FRAME_EXTENTS (left, right, top, bottom).
  local info x y w h left right top bottom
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
    "docs/$picture"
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
shoot g "Generate constants module" screenshot-constants-module.png choose_globals
shoot a "Archive Project Files" screenshot-archive.png true
echo "docs/screenshot-constants-module.png docs/screenshot-archive.png updated"
