# Sourced by the screenshot scripts that drive the real program under a real
# window manager: checks the programs they need, builds quillon, and starts
# Xvfb (screen size $1, e.g. 1280x900) on a display nobody else uses, with
# openbox. Leaves $build, $work (a temporary folder), $pids (killed on exit)
# and DISPLAY set.
# Usage: source gui/wm_session.sh SIZE [BUILD_DIR]
size=$1
build=${2:-build}
for program in Xvfb openbox xdotool xwininfo xprop import convert; do
  command -v "$program" >/dev/null ||
    { echo "$program is missing (Debian: xvfb openbox xdotool x11-utils imagemagick)" >&2; exit 1; }
done
ninja -C "$build" quillon >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
export DISPLAY=:$n
Xvfb "$DISPLAY" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
