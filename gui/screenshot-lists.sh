#!/usr/bin/env bash
# Pictures of the procedure list and the picture list on testdata/frx_pictures, drawn by the real
# program under a real window manager (Xvfb and openbox), for docs/. Each is
# taken of the whole screen and cut to the dialog with its frame.
# Usage: gui/screenshot-lists.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source gui/wm_session.sh 1280x900 "${1:-build}"
QUILLON_INI=$work/QUILLON.INI "$build/quillon" testdata/frx_pictures/PICTS.VBP >/dev/null 2>&1 &
pids+=($!)
xdotool search --sync --name "Quillon 3.0 - PICTS.VBP" >/dev/null
sleep 2  # the analysis

# Saves the screen cut to the window titled $1, with its frame.
cut() {
  local window info x y w h left right top bottom
  window=$(xdotool search --sync --limit 1 --name "^$1\$")
  sleep 0.5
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

# View, Cyclomatic complexities...
xdotool key alt+v
sleep 0.5
xdotool key c Return  # two items share the access key c
cut "Cyclomatic Complexity" screenshot-procedure-list.png
xdotool key Escape
sleep 0.5

# The FRX file of the file list, its pictures; the bitmap selected, and the
# window moved up so its bottom edge is in the picture.
xdotool key alt+e Down Return
window=$(xdotool search --sync --limit 1 --name "^Pictures in picts.frx\$")
xdotool windowmove "$window" 40 560
sleep 0.5
xdotool key Down
cut "Pictures in picts.frx" screenshot-picture-list.png
