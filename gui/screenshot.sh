#!/usr/bin/env bash
# Draws the main window after analysing the sample project, the display
# windows with a report, the dialogs and the browsing windows (offscreen, no
# display needed) into BUILD_DIR/screenshots/, and copies the browsing windows'
# pictures into docs/. The main window's pictures, taken under a window
# manager, come from gui/wm_screenshots.sh. Usage: gui/screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ninja -C "$build" gui_tests >/dev/null
(cd "$build" && QT_QPA_PLATFORM=offscreen ./gui_tests --gtest_filter='GuiScreenshotTest.*' >/dev/null)
mkdir -p docs
for shot in file_details procedure_details find list_select hypertext hypertext_popup hypertext_options; do
  cp "$build/screenshots/$shot.png" "docs/screenshot-${shot//_/-}.png"
done
echo "pictures in $build/screenshots/; docs/screenshot-*.png of the browsing windows updated"
