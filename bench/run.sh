#!/usr/bin/env bash
# bench/run.sh [DIST]: builds the modules and the benchmark, counts the
# module instructions of every entry point of dist/*.gau (or of the modules
# in DIST, built elsewhere, to compare) and the instructions of panelhost's
# work on the example panel under callgrind, and prints the tables that
# docs/performance.md shows. The counts do not depend on the machine or the
# run: callgrind counts instructions executed, not time. Only the last
# table, a preview frame by the clock, is a time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/require_packages.sh

require_packages valgrind

dist=${1:-dist}
[ $# -gt 0 ] || ./build.sh >/dev/null
cmake --preset tests >/dev/null
cmake --build --preset tests --target gauge_bench panel_bench callgrind_counts --parallel "$(nproc)" >/dev/null

dumps=$(mktemp -d)
trap 'rm -rf "$dumps"' EXIT
bin=build/tests/bench

# Part 1: the entry points of the modules, each call measured on its own.
# Collection is off except around each measured call; every dump keeps
# the instruction addresses, so that callgrind_counts can tell the
# module's instructions from the host's.
if ! valgrind --tool=callgrind --collect-atstart=no --dump-instr=yes --compress-pos=no \
        --compress-strings=no --callgrind-out-file="$dumps/gauge_bench.out" \
        "$bin/gauge_bench" --dist "$dist" >"$dumps/run.log" 2>&1; then
    cat "$dumps/run.log" >&2
    exit 2
fi
# The numbered dumps, in the order they were written; the unnumbered one is
# the (empty) rest of the run.
mapfile -t parts < <(ls -v "$dumps"/gauge_bench.out.*)
"$bin/callgrind_counts" "${parts[@]}" >"$dumps/counts.tsv"
"$bin/gauge_bench" --report "$dumps/counts.tsv" --dist "$dist"

# Part 2: panelhost's own work on the example panel (loading modules,
# drawing a gauge, redrawing a window per needle value), every instruction
# of the process counted, each step beside decoding and writing the
# window's background as PNG. The report then times the window redraw by
# the clock, outside valgrind.
# Every path given relative and fixed, so that the counts do not depend on
# where the repository lies.
if ! valgrind --tool=callgrind --collect-atstart=no --dump-instr=yes --compress-pos=no \
        --compress-strings=no --callgrind-out-file="$dumps/panel_bench.out" \
        "$bin/panel_bench" --dist "$dist" --panel examples/jet_panel --out "$bin" >"$dumps/panel.log" 2>&1; then
    cat "$dumps/panel.log" >&2
    exit 2
fi
mapfile -t parts < <(ls -v "$dumps"/panel_bench.out.*)
"$bin/callgrind_counts" "${parts[@]}" >"$dumps/panel_counts.tsv"
"$bin/panel_bench" --report "$dumps/panel_counts.tsv" --dist "$dist" --panel examples/jet_panel \
    --out "$bin"
