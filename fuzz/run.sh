#!/usr/bin/env bash
# fuzz/run.sh TARGET [SECONDS [WORKERS]]: fuzzes one target (analog_readings,
# module_files, module_descriptions, parameter_strings, panel_texts,
# panel_edits or panel_sessions) for SECONDS (default 300) against the
# modules in dist/ (and the fixture modules in build/fixtures/), in WORKERS
# processes side by side (default 1; leave cores to whoever shares the machine), then
# merges what added coverage into fuzz/corpus/TARGET, so that ./test.sh
# replays it from then on. It prints the executions of all workers together. An input that
# breaks an invariant is left in fuzz/findings/: fix the fault, then move
# the input into the corpus under a name that says what it caught.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/require_packages.sh

require_packages clang-14 libclang-rt-14-dev

target=${1:?usage: fuzz/run.sh analog_readings|module_files|module_descriptions|parameter_strings|panel_texts|panel_edits|panel_sessions [SECONDS [WORKERS]]}
seconds=${2:-300}
workers=${3:-1}
dictionary=$target
case "$target" in
# panel_sessions patches the modules and fixtures it loads itself.
analog_readings | parameter_strings | panel_texts | panel_sessions) seeds=() ;;
module_files | module_descriptions) seeds=(dist build/fixtures) ;;
# The edits start from every panel.cfg the reader's fuzzing kept, and take
# its dictionary.
panel_edits) seeds=(fuzz/corpus/panel_texts) dictionary=panel_texts ;;
*)
    echo "fuzz/run.sh: no fuzz target '$target'" >&2
    exit 2
    ;;
esac

./build.sh >/dev/null
cmake --build --preset modules --parallel "$(nproc)" >/dev/null  # the fixture DLLs
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${target}_fuzzer" --parallel "$(nproc)" >/dev/null

root=$PWD
fuzzer=$root/build/fuzz/fuzz/${target}_fuzzer
corpus=$root/fuzz/corpus/$target
options=()
if [ -f "fuzz/$dictionary.dict" ]; then options=("-dict=$root/fuzz/$dictionary.dict"); fi
if [ "$workers" -gt 1 ]; then options+=("-jobs=$workers" "-workers=$workers"); fi
mkdir -p fuzz/findings
found=$(mktemp -d)
logs=$(mktemp -d)  # each worker writes fuzz-N.log where it is started
trap 'rm -rf "$found" "$logs"' EXIT

status=0
(cd "$logs" && "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "${options[@]}" \
    -artifact_prefix="$root/fuzz/findings/$target-" \
    "$found" "$corpus" "${seeds[@]/#/$root/}" >main.log 2>&1) || status=1
# With workers, main.log repeats what each worker wrote into its own log:
# the workers' logs alone are counted.
worker_logs=("$logs"/main.log)
if [ "$workers" -gt 1 ]; then worker_logs=("$logs"/fuzz-*.log); fi
grep -hE "DONE|^stat::(number|average)|invariant|SUMMARY" "${worker_logs[@]}" || true
executions=$(grep -h "^stat::number_of_executed_units" "${worker_logs[@]}" | awk '{sum += $2} END {print sum + 0}')
echo "fuzz/run.sh: $target: $executions executions in $workers worker(s), $seconds seconds each"

# The repository keeps the small inputs only: mutated copies of whole
# modules are many and large, and the built modules are seeds at every run.
if [ "$target" = module_files ] || [ "$target" = module_descriptions ]; then find "$found" -type f -size +16k -delete; fi
before=$(ls "$corpus" | wc -l)
"$fuzzer" -merge=1 "$corpus" "$found" >/dev/null 2>&1
echo "fuzz/run.sh: $target: $(($(ls "$corpus" | wc -l) - before)) new corpus entries in $corpus"
[ $status -eq 0 ] || echo "fuzz/run.sh: $target broke an invariant; the input is in fuzz/findings/" >&2
exit $status
