#!/usr/bin/env bash
# Runs every libFuzzer program bin/fuzz_<input> for SECONDS (default 60), starting from the
# seed corpus tests/fuzz/corpus/<input>. Builds them in build-fuzz with clang first, or uses
# the build folder NVC_FUZZ_BUILD names (configured with -DNVC_FUZZ=ON) as it is.
# New inputs go to <build>/fuzz-corpus/<input>, crashing inputs to <build>/fuzz-findings/<input>;
# copy a small crashing input into tests/fuzz/corpus/<input> once its fault is mended, and
# every ./test replays it from then on.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if [ -n "${NVC_FUZZ_BUILD:-}" ]; then
  build=$NVC_FUZZ_BUILD
else
  build=build-fuzz
  if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ is missing (Debian: apt-get install clang libclang-rt-dev)" >&2
    exit 1
  fi
  cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNVC_FUZZ=ON \
    -DBUILD_TESTING=OFF -DNVC_BUILD_UI=OFF >/dev/null || exit 1
  cmake --build "$build" -j "$(nproc)" --target fuzz || exit 1
fi

shopt -s nullglob
programs=("$build"/bin/fuzz_*)
if [ ${#programs[@]} -eq 0 ]; then
  echo "fuzz.sh: no fuzz programs in $build/bin" >&2
  exit 1
fi
failed=()
for program in "${programs[@]}"; do
  input=${program##*/fuzz_}
  work=$build/fuzz-corpus/$input
  findings=$build/fuzz-findings/$input
  mkdir -p "$work" "$findings"
  echo "== fuzz_$input, ${seconds} s"
  "$program" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$findings/" -print_final_stats=1 \
    "$work" "tests/fuzz/corpus/$input" 2>&1 | grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|invariant broken|artifact_prefix|Test unit written)" || true
  [ "${PIPESTATUS[0]}" -eq 0 ] || failed+=("fuzz_$input")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: findings of ${failed[*]} are in $build/fuzz-findings" >&2
  exit 1
fi
echo "fuzz.sh: no findings"
