#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vexallor. Arguments: [width height [fullscreen 0|1]].
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build_dir="${VEXALLOR_BUILD_DIR:-$root/build}"
# Only what playing needs, the game and the demo tool: the tests and benchmarks take minutes more.
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target vexallor vexallor-demo
cd "$root/assets"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No desktop to open a window on: show the game doing its job instead, by playing the
  # walkthrough in a virtual display and keeping a screenshot of each room.
  shots="$root/out/walkthrough"
  echo "No display found: playing the walkthrough demo in a virtual display."
  echo "Screenshots go to $shots"
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    "$build_dir/vexallor-demo" play "$root/demos/walkthrough.vxs" --shots "$shots" --assets "$root/assets"
fi
exec "$build_dir/vexallor" "$@"
