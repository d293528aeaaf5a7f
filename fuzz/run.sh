#!/usr/bin/env bash
# fuzz/run.sh TARGET [SECONDS]: fuzzes one target (analog_readings,
# module_files, parameter_strings or panel_texts) for SECONDS (default 300) against the
# modules in dist/, then merges what added coverage into fuzz/corpus/TARGET,
# so that ./test.sh replays it from then on. An input that breaks an
# invariant is left in fuzz/findings/: fix the fault, then move the input
# into the corpus under a name that says what it caught.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/require_packages.sh

require_packages clang-14 libclang-rt-14-dev

target=${1:?usage: fuzz/run.sh analog_readings|module_files|parameter_strings|panel_texts [SECONDS]}
seconds=${2:-300}
case "$target" in
analog_readings | parameter_strings | panel_texts) seeds=() ;;
module_files) seeds=(dist build/fixtures) ;;
*)
    echo "fuzz/run.sh: no fuzz target '$target'" >&2
    exit 2
    ;;
esac

./build.sh >/dev/null
cmake --build --preset modules --parallel "$(nproc)" >/dev/null  # the fixture DLLs
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${target}_fuzzer" --parallel "$(nproc)" >/dev/null

fuzzer=build/fuzz/fuzz/${target}_fuzzer
corpus=fuzz/corpus/$target
options=()
if [ -f "fuzz/$target.dict" ]; then options=("-dict=fuzz/$target.dict"); fi
mkdir -p fuzz/findings
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT

log=$found.log
status=0
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "${options[@]}" -artifact_prefix="fuzz/findings/$target-" \
    "$found" "$corpus" "${seeds[@]}" 2>"$log" || status=1
grep -E "DONE|^stat::(number|average)|invariant|SUMMARY" "$log" || true
rm -f "$log"

# The repository keeps the small inputs only: mutated copies of whole
# modules are many and large, and the built modules are seeds at every run.
if [ "$target" = module_files ]; then find "$found" -type f -size +16k -delete; fi
before=$(ls "$corpus" | wc -l)
"$fuzzer" -merge=1 "$corpus" "$found" >/dev/null 2>&1
echo "fuzz/run.sh: $target: $(($(ls "$corpus" | wc -l) - before)) new corpus entries in $corpus"
[ $status -eq 0 ] || echo "fuzz/run.sh: $target broke an invariant; the input is in fuzz/findings/" >&2
exit $status
