#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer and its address
# and undefined-behaviour sanitizers into build-fuzz/ (apart from the main
# build), then runs each on its committed seeds for the time given:
#
#   scripts/fuzz.sh [seconds a target] [target...]
#
# 180 seconds a target by default; the targets are fuzz_rules (the field
# rules and the length cut), fuzz_pictures (the picture judge and its
# decode) and fuzz_untrusted (the untrusted opening of a declaration file).
# The seeds in fuzz/corpus/<target> are only read; what a run adds to the
# corpus stays in build-fuzz/corpus/<target> for the next run. An input that
# finds a fault is written to build-fuzz/faults/<target>/ and the script
# fails, naming it; replay it with `build-fuzz/<target> <file>`.
# KEP_FUZZ_DIR sets the build folder, KEP_JOBS the compile jobs (3).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KEP_FUZZ_DIR:-$root/build-fuzz}
seconds=${1:-180}
[ "$#" -gt 0 ] && shift
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(fuzz_rules fuzz_pictures fuzz_untrusted)

generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$root/fuzz" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=None \
      -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "${KEP_JOBS:-3}" --target "${targets[@]}"

# Per target: the longest input, the time one input may take, the memory
# the whole process and any one allocation may take (MB). A picture the
# judge takes decodes within 100 MB and about 2 s (slower under the
# sanitizers); one allocation past 512 MB is a fault of the judge.
options() {
  case "$1" in
    fuzz_rules) echo "-max_len=512 -timeout=5 -rss_limit_mb=1024" ;;
    fuzz_pictures)
      echo "-max_len=65536 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -dict=$root/fuzz/pictures.dict" ;;
    fuzz_untrusted)
      echo "-max_len=262144 -timeout=10 -rss_limit_mb=2048 -dict=$root/fuzz/untrusted.dict" ;;
    *) echo "fuzz: no target $1" >&2; return 1 ;;
  esac
}

# Qt's caches live until the process ends; leaks are not what is judged.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
status=0
for target in "${targets[@]}"; do
  opts=$(options "$target")
  corpus=$build/corpus/$target
  faults=$build/faults/$target
  mkdir -p "$corpus" "$faults"
  echo "fuzz: $target for ${seconds} s"
  # shellcheck disable=SC2086
  if ! "$build/$target" $opts -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$faults/" "$corpus" "$root/fuzz/corpus/$target" \
       >"$build/$target.log" 2>&1; then
    tail -n 40 "$build/$target.log" >&2
    found=$(ls -t "$faults" 2>/dev/null | head -n 1)
    echo "fuzz: $target found a fault${found:+: $faults/$found}" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units' "$build/$target.log" | sed "s/^/fuzz: $target: /" || true
  fi
done
exit "$status"
