#!/usr/bin/env bash
# Builds the libFuzzer harnesses (tools/fuzz) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ (or $VEXALLOR_FUZZ_BUILD_DIR) and runs each for the
# given seconds (default 60) from its seed corpus. New inputs go to build-fuzz/corpus/, never into
# the tree; a failing input is written there as crash-* and fails the run. Without clang++ it
# says so and does nothing.
#
#   ./scripts/fuzz.sh [seconds per harness]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: the fuzz harnesses are not run"
  exit 0
fi
build_dir="${VEXALLOR_FUZZ_BUILD_DIR:-$root/build-fuzz}"
cmake -S "$root/tools/fuzz" -B "$build_dir" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build_dir" -j"$(nproc)" >/dev/null

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
shopt -s nullglob
# Each run answers for its own findings: those of an earlier run go first.
rm -f "$build_dir"/crash-* "$build_dir"/leak-* "$build_dir"/timeout-* "$build_dir"/oom-*
for pair in script_fuzzer:script recording_fuzzer:recording command_line_fuzzer:command_line; do
  fuzzer="${pair%%:*}"
  seeds="$root/tools/fuzz/corpus/${pair##*:}"
  found="$build_dir/corpus/${pair##*:}"
  mkdir -p "$found"
  echo "$fuzzer: $seconds s"
  (cd "$build_dir" && "./$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build_dir/" "$found" "$seeds" 2>&1 | grep -E "^(stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)|Done " || true)
  # libFuzzer exits non-zero on a finding, which the pipe above hides; the artifact tells.
  findings=("$build_dir"/crash-* "$build_dir"/leak-* "$build_dir"/timeout-* "$build_dir"/oom-*)
  if ((${#findings[@]} > 0)); then
    echo "FAILED: $fuzzer found an input that breaks it:" "${findings[@]}"
    exit 1
  fi
done
echo "the fuzz harnesses ran clean"
