#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vexallor. Arguments: [width height [fullscreen 0|1]].
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build_dir="${VEXALLOR_BUILD_DIR:-$root/build}"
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
