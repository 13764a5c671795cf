#!/usr/bin/env bash
# Builds the libFuzzer programs bin/fuzz_<input> with clang (address and undefined-behaviour
# sanitizers, coverage for libFuzzer) and runs each for SECONDS (default 60), starting from
# the seed corpus tests/fuzz/corpus/<input>.
#   tools/fuzz.sh [SECONDS]          build in build-fuzz, then fuzz each program SECONDS
#   tools/fuzz.sh --build-only DIR   only build, in DIR
#   tools/fuzz.sh --smoke DIR        build in DIR (when not up to date), then run each
#                                    program once over its seeds (what ./test does)
# NVC_FUZZ_BUILD names the build folder instead of build-fuzz. New inputs go to
# <build>/fuzz-corpus/<input>, crashing inputs to <build>/fuzz-findings/<input>; copy a
# small crashing input into tests/fuzz/corpus/<input> once its fault is mended, and every
# ./test replays it from then on.
set -uo pipefail
cd "$(dirname "$0")/.."
mode=fuzz
case "${1:-}" in
  --build-only) mode=build; shift ;;
  --smoke) mode=smoke; shift ;;
esac
if [ "$mode" = fuzz ]; then
  seconds=${1:-60}
  build=${NVC_FUZZ_BUILD:-build-fuzz}
else
  build=${1:?"usage: fuzz.sh --build-only|--smoke BUILD_DIR"}
fi

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is missing (Debian: apt-get install clang libclang-rt-14-dev)" >&2
  exit 1
fi
# -O1 with line tables: quick to build and to run, and reports name the source lines.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" -DNVC_FUZZ=ON -DBUILD_TESTING=OFF -DNVC_BUILD_UI=OFF \
    >/dev/null || exit 1
fi
cmake --build "$build" -j "$(nproc)" --target fuzz || exit 1
[ "$mode" = build ] && exit 0

shopt -s nullglob
programs=("$build"/bin/fuzz_*)
if [ ${#programs[@]} -eq 0 ]; then
  echo "fuzz.sh: no fuzz programs in $build/bin" >&2
  exit 1
fi
failed=()
for program in "${programs[@]}"; do
  input=${program##*/fuzz_}
  seeds=tests/fuzz/corpus/$input
  findings=$build/fuzz-findings/$input
  mkdir -p "$findings"
  if [ "$mode" = smoke ]; then
    # Every seed once, given as files: libFuzzer runs them and adds nothing to the folder.
    "$program" -timeout=30 -artifact_prefix="$findings/" "$seeds"/* >"$findings/smoke.log" 2>&1
    status=$?
    count=$(grep -c "^Executed" "$findings/smoke.log")
    echo "fuzz_$input: $count seeds run, exit status $status"
    [ "$status" -eq 0 ] || { cat "$findings/smoke.log" >&2; failed+=("fuzz_$input"); }
    continue
  fi
  work=$build/fuzz-corpus/$input
  mkdir -p "$work"
  echo "== fuzz_$input, ${seconds} s"
  "$program" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$findings/" -print_final_stats=1 \
    "$work" "$seeds" 2>&1 | grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|invariant broken|artifact_prefix|Test unit written)" || true
  [ "${PIPESTATUS[0]}" -eq 0 ] || failed+=("fuzz_$input")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: findings of ${failed[*]} are in $build/fuzz-findings" >&2
  exit 1
fi
echo "fuzz.sh: no findings"
