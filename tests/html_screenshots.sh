#!/usr/bin/env bash
# Writes the hypertext site of the sample and of testdata/hypertext and has
# a headless Chromium draw the sample's index and a source page of the
# fixture, the page that shows every kind of link near its top. A blank or
# missing picture fails. With a third argument the pictures go there under
# the names the README shows (docs/screenshot-html-*.png), else to a
# scratch folder. Exits 77, which ctest counts as skipped, without Chromium.
set -euo pipefail
program=$1
source_dir=$2
out=${3:-}
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "skipped: no chromium (scripts/install-deps installs it)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "$out" ] || out=$work/shots
mkdir -p "$out"
# Default hypertext colours, a fixed date, and a browser profile of its own.
export QUILLON_INI=$work/QUILLON.INI QUILLON_WINDIR=$work/windows QUILLON_SYSDIR=$work/windows/system
export SOURCE_DATE_EPOCH=832291200 HOME=$work/home
"$program" --quiet --format=html --output="$work/sample" "$source_dir/samples/inventory/INVENTRY.VBP"
"$program" --quiet --format=html --output="$work/hyper" "$source_dir/testdata/hypertext/HYPER.VBP"

shoot() {
  local page=$1 picture=$2 size=$3
  # Chromium refuses its sandbox as root; the pages are our own.
  "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars \
    --user-data-dir="$work/profile" --window-size="$size" \
    --screenshot="$picture" "file://$page" >/dev/null 2>&1
  local bytes
  bytes=$(stat -c %s "$picture" 2>/dev/null || echo 0)
  # A white page of that size is about 5 kB; the pages drawn are over 50.
  if [ "$bytes" -lt 20000 ]; then
    echo "$picture: $bytes bytes, the page was not drawn"
    return 1
  fi
  echo "$picture: $bytes bytes"
}
shoot "$work/sample/index.html" "$out/screenshot-html-index.png" 1100,1500
shoot "$work/hyper/moda.bas.html" "$out/screenshot-html-source.png" 900,720
