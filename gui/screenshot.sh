#!/usr/bin/env bash
# Draws the main window after analysing the sample project, the display
# windows with a report and the dialogs (offscreen, no display needed) into
# BUILD_DIR/screenshots/. The README's pictures, taken under a window
# manager, come from gui/wm_screenshots.sh. Usage: gui/screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ninja -C "$build" gui_tests >/dev/null
(cd "$build" && QT_QPA_PLATFORM=offscreen ./gui_tests --gtest_filter='GuiScreenshotTest.*' >/dev/null)
echo "pictures in $build/screenshots/"
