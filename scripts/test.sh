#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under a virtual display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build_dir="${VEXALLOR_BUILD_DIR:-$root/build}"
cd "$build_dir"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest -j"$(nproc)" --output-on-failure --timeout 900 "$@"
