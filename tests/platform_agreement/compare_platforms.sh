#!/usr/bin/env bash
# compare_platforms.sh GAUGE_WALK_EXE GAUGE_WALK MODULE_FOLDER
# Runs the Windows build of gauge_walk under Wine and the Linux build
# natively, each with a scratch folder of its own; the reports must agree
# line for line.
set -uo pipefail
windows_walk=$1 linux_walk=$2 modules=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/windows" "$work/linux"

if ! wine "$windows_walk" "$modules" "$work/windows" >"$work/windows.out" 2>"$work/windows.err"; then
    echo "the Windows build of gauge_walk failed:" >&2
    cat "$work/windows.err" "$work/windows.out" >&2
    exit 1
fi
if ! "$linux_walk" "$modules" "$work/linux" >"$work/linux.out"; then
    echo "the Linux build of gauge_walk failed" >&2
    exit 1
fi
# The Windows C library ends its lines with CR LF.
tr -d '\r' <"$work/windows.out" >"$work/windows.txt"
if ! diff -u --label linux "$work/linux.out" --label windows "$work/windows.txt"; then
    echo "the host says different things on Linux and on Windows" >&2
    exit 1
fi
echo "Linux and Windows agree ($(wc -l <"$work/linux.out") lines)"
