#!/usr/bin/env bash
# Takes the README's pictures as a user sees them: on a 1280 x 800 X screen
# (Xvfb) with a window manager (openbox), the program driven by xdotool and
# the screen captured by ImageMagick. Writes docs/main-window.png (the main
# window enlarged), docs/report-window.png (a report window on the screen),
# docs/printer-font.png and docs/long-message.png (a long message box).
# Usage: gui/wm_screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
command -v python3 >/dev/null || { echo "python3 is needed" >&2; exit 1; }
source gui/wm_session.sh 1280x800 "${1:-build}"
export QUILLON_INI=$work/QUILLON.INI QUILLON_PRINT_PDF=$work/print.pdf

start() {  # start PROJECT: the program on a project, until its analysis ended
  rm -f "$QUILLON_INI"
  "$build/quillon" "$1" >/dev/null 2>&1 &
  app=$!
  pids+=($app)
  main=$(xdotool search --sync --name "Quillon 3.0 - ")
  sleep 2
}
shot() { sleep 0.8; import -window root "$work/screen.png"; }
keep() { cp "$work/screen.png" "docs/$1"; echo "docs/$1"; }
menu() {  # menu ALT-LETTER ITEM-LETTER
  xdotool windowactivate --sync "$main" key "alt+$1"
  sleep 0.4
  xdotool key "$2"
}

start samples/inventory/INVENTRY.VBP
# The main window enlarged, a procedure selected.
xdotool windowmove "$main" 10 10 windowsize "$main" 1240 740
sleep 0.5
xdotool mousemove 700 420 click 1
shot; keep main-window.png

# A report window: the problem report in the enhanced display, at the
# bottom right of the screen, frame and scroll bars inside it.
xdotool windowsize "$main" 860 600 windowmove "$main" 100 60
menu r r
xdotool search --sync --name "Display #1" >/dev/null
shot; keep report-window.png

# The printer font dialog as it opens on the printer font.
menu o f
dialog=$(xdotool search --sync --name "Printer font")
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$dialog")"
import -window root -crop "$((WIDTH + 40))x$((HEIGHT + 60))+$((X - 20))+$((Y - 40))" \
  "$work/screen.png"
keep printer-font.png
xdotool key Escape
kill "$app"

# A long message box: copying an enhanced display of more than 32 kB.
python3 bench/gen_project.py "$work/big" --lines 20000 >/dev/null
start "$(ls "$work"/big/*.VBP | head -1)"
menu r c
xdotool search --sync --name "List procedures" >/dev/null
sleep 0.5
xdotool key Return
display=$(xdotool search --sync --name "Display #1")
sleep 1
xdotool windowactivate --sync "$display" key ctrl+c
xdotool search --sync --name "Quillon$" >/dev/null
shot; keep long-message.png
xdotool key Return
