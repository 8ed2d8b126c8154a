#!/usr/bin/env bash
# Draws the main window after analysing the sample project and the display
# windows with a report (offscreen, no display needed), then copies the main
# window's picture for the README. Usage: gui/screenshot.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ninja -C "$build" gui_tests >/dev/null
(cd "$build" && QT_QPA_PLATFORM=offscreen ./gui_tests --gtest_filter='GuiScreenshotTest.*' >/dev/null)
mkdir -p docs
cp "$build/screenshots/main.png" docs/screenshot-main.png
echo "pictures in $build/screenshots/; docs/screenshot-main.png updated"
