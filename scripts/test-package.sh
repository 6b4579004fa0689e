#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB) and checks it as Debian would: lintian reports no
# error or warning, the software centre's entry passes `appstreamcli validate`, and each manual
# page formats without a complaint. Then installs it with apt as a player would, checks the
# installed game from another directory (scripts/check-installed.sh /usr) and removes it again,
# failing if a file of it stays behind. Needs root or sudo.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" package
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

echo "lintian: no error or warning"
lintian --fail-on error,warning --display-info "${packages[0]}" || { echo "FAILED: lintian" >&2; exit 1; }

contents="$package_dir/contents"
dpkg-deb -x "${packages[0]}" "$contents"
metainfo=("$contents"/usr/share/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} = 1 ] && [ -f "${metainfo[0]}" ] || { echo "FAILED: no single metainfo file" >&2; exit 1; }
echo "appstreamcli validate --pedantic ${metainfo[0]#"$contents"}"
appstreamcli validate --no-net --pedantic --explain "${metainfo[0]}" || { echo "FAILED: appstreamcli validate" >&2; exit 1; }
for page in vexallor vexallor-demo; do
  file="$contents/usr/share/man/man6/$page.6.gz"
  echo "man -l ${file#"$contents"}"
  [ -f "$file" ] || { echo "FAILED: no manual page for $page" >&2; exit 1; }
  warnings="$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)" || { echo "FAILED: man -l $page" >&2; exit 1; }
  [ -z "$warnings" ] || { echo "FAILED: man -l $page: $warnings" >&2; exit 1; }
done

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
