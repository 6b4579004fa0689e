#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vexallor. Arguments: [width height [fullscreen 0|1]].
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build_dir="${VEXALLOR_BUILD_DIR:-$root/build}"
cd "$root/assets"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: Vexallor needs a desktop session to open its window." >&2
  exit 1
fi
exec "$build_dir/vexallor" "$@"
