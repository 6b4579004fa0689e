#!/usr/bin/env bash
# Builds the game, tools and tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ (or $VEXALLOR_SANITIZE_BUILD_DIR) and runs every test under a virtual display.
# Any sanitizer report, leaks included, fails the test that met it. Then the fuzz harnesses run
# briefly (scripts/fuzz.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
build_dir="${VEXALLOR_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
# -O1 keeps the stacks readable and builds faster than the release flags.
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DVEXALLOR_SANITIZE=ON -DVEXALLOR_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/leaks.supp:print_suppressions=0"
# Every run of the game costs several times as much here: the broken-assets sweep breaks
# one file of each format (and every shader) instead of every file.
export VEXALLOR_BROKEN_ASSETS=sample

# GLFW's terminate unloads Mesa's driver, which leaves the driver's own start-up allocations
# without an owner or a readable stack; loading it up front keeps it, and them, to the end.
preload=""
for driver in /usr/lib/*/dri/swrast_dri.so; do
  [ -e "$driver" ] && preload="$driver" && break
done

# A test that wins the game twice over (the kept best run) took ten minutes here on a busy
# machine: each test may take longer than in the plain run.
(cd "$build_dir" && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  env ${preload:+LD_PRELOAD="$preload"} ctest -j"$(nproc)" --output-on-failure --timeout 2700 "$@")

# A short run of the fuzz harnesses over the script parser, the recording reader and the command
# lines (./scripts/fuzz.sh SECONDS runs them longer).
"$root/scripts/fuzz.sh" 20
