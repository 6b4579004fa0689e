#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB), installs it with apt as a player would, checks the
# installed game from another directory (scripts/check-installed.sh /usr) and removes it again,
# failing if a file of it stays behind. Needs root or sudo.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build_dir="${VEXALLOR_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target vexallor vexallor-demo

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

package_dir="$(mktemp -d)"
installed=0
finish() {
  if [ "$installed" = 1 ]; then "${sudo_cmd[@]}" apt-get remove -y -q vexallor >/dev/null || true; fi
  rm -rf "$package_dir"
}
trap finish EXIT

(cd "$build_dir" && cpack -G DEB -B "$package_dir" >/dev/null)
cd "$package_dir"
packages=(vexallor_*.deb)
[ ${#packages[@]} = 1 ] && [ -f "${packages[0]}" ] || { echo "FAILED: no single vexallor_*.deb made" >&2; exit 1; }
echo "package: ${packages[0]}"
dpkg-deb --field "${packages[0]}" Depends

"${sudo_cmd[@]}" apt-get install -y -q "./${packages[0]}"
installed=1
mapfile -t files < <(dpkg -L vexallor | while read -r path; do [ -f "$path" ] && echo "$path"; done)
echo "installed ${#files[@]} files"

xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$root/scripts/check-installed.sh" /usr

"${sudo_cmd[@]}" apt-get remove -y -q vexallor
installed=0
if dpkg-query -W -f='${Status}' vexallor 2>/dev/null | grep -q "ok installed"; then
  echo "FAILED: vexallor is still installed" >&2
  exit 1
fi
left=()
for path in "${files[@]}" /usr/share/vexallor /usr/libexec/vexallor; do
  [ -e "$path" ] && left+=("$path")
done
if [ ${#left[@]} -gt 0 ]; then
  echo "FAILED: left behind after removal: ${left[*]}" >&2
  exit 1
fi
echo "the package installed, played and removed cleanly"
