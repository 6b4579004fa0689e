#!/usr/bin/env bash
# Installs the Debian packages Vexallor needs to build, play and test, only those missing.
# With `package`, also the tools that check the Debian package (scripts/test-package.sh).
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  libglfw3-dev libx11-dev libglew-dev libglm-dev libassimp-dev libfreeimage-dev libfreetype-dev libbullet-dev
  libopenal-dev libsndfile1-dev libtomlplusplus-dev libcli11-dev
  libcairo2-dev libsquish-dev
  libgtest-dev
  xvfb xauth libgl1-mesa-dri x11-utils xdotool x11-apps
  openbox x11-xserver-utils xserver-xorg-core xserver-xorg-video-dummy
  file desktop-file-utils libgtk-3-bin
  strace util-linux
  fonts-liberation
)
if [ "${1:-}" = package ]; then
  packages+=(lintian appstream man-db)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
