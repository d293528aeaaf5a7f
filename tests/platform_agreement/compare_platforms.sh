#!/usr/bin/env bash
# compare_platforms.sh WINDOWS_PROGRAM LINUX_PROGRAM MODULE_FOLDER [CHECK ...]
# Runs the Windows build of a program (gauge_walk, gauge_pictures) under
# Wine and the Linux build natively, each as PROGRAM MODULE_FOLDER FOLDER
# with a scratch folder of its own; the reports must agree line for line.
# Then CHECK, if given, runs with LINUX_FOLDER WINDOWS_FOLDER REPORT added
# to judge what the two wrote there.
set -uo pipefail
windows_program=$1 linux_program=$2 modules=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/windows" "$work/linux"
name=$(basename "$linux_program")

if ! wine "$windows_program" "$modules" "$work/windows" >"$work/windows.out" 2>"$work/windows.err"; then
    echo "the Windows build of $name failed:" >&2
    cat "$work/windows.err" "$work/windows.out" >&2
    exit 1
fi
if ! "$linux_program" "$modules" "$work/linux" >"$work/linux.out"; then
    echo "the Linux build of $name failed:" >&2
    cat "$work/linux.out" >&2
    exit 1
fi
# The Windows C library ends its lines with CR LF.
tr -d '\r' <"$work/windows.out" >"$work/windows.txt"
if ! diff -u --label linux "$work/linux.out" --label windows "$work/windows.txt"; then
    echo "$name says different things on Linux and on Windows" >&2
    exit 1
fi
echo "Linux and Windows agree ($(wc -l <"$work/linux.out") lines)"
if [ $# -gt 0 ]; then
    "$@" "$work/linux" "$work/windows" "$work/linux.out"
fi
