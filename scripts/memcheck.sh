#!/usr/bin/env bash
# Plays a short script of the real game (Enter, a second of walking, Escape) under valgrind's
# memcheck and lists every invalid read, write or free whose stack passes through our code.
# Exits 1 if there is any. The whole log goes to out/memcheck.log.
#
#   ./scripts/memcheck.sh [width height]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
if ! command -v valgrind >/dev/null; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends valgrind
fi
"$root/scripts/build.sh"
build_dir="${VEXALLOR_BUILD_DIR:-$root/build}"

mkdir -p "$root/out"
log="$root/out/memcheck.log"
script="$(mktemp --suffix=.vxs)"
trap 'rm -f "$script"' EXIT
printf 'tap Enter\nhold W 1s\ntap Escape\n' > "$script"

cd "$root/assets"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  valgrind --tool=memcheck --leak-check=full --num-callers=40 --log-file="$log" \
  "$build_dir/vexallor-demo" play "$script" --size "${1:-320}" "${2:-200}"

grep -E "ERROR SUMMARY|definitely lost|indirectly lost" "$log" | sed 's/^==[0-9]*== //'
# An error is ours when one of its three innermost frames is in our sources (valgrind names the
# file without its directory). A block runs from its "Invalid ..." line to an empty report line.
ours="$(cd "$root" && find app game scene render physics -name '*.cpp' -printf '%f\n' | sed 's/\.cpp$//' | paste -sd'|')"
awk -v ours="[(](${ours})[.](cpp|h):[0-9]+[)]" '
  /== (Invalid (read|write|free)|Mismatched free)/ { inBlock = 1; block = $0 "\n"; frames = 0; mine = 0; next }
  inBlock && /^==[0-9]+== *$/ { if (mine) { printf "%s\n", block; found++ } inBlock = 0; next }
  inBlock {
    block = block $0 "\n"
    if ($0 ~ /^==[0-9]+== +(at|by) 0x/ && frames++ < 3 && $0 ~ ours) mine = 1
  }
  END {
    print (found ? found : 0) " invalid read, write or free in our code"
    exit found > 0
  }' "$log"
