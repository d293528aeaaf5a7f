#!/usr/bin/env bash
# compare_pictures.sh GAUGE_PICTURES_EXE GAUGE_PICTURES MODULE_FOLDER
# Draws the built gauges with the Windows build of gauge_pictures under
# Wine (GDI+) and the Linux build natively (Cairo), each into a scratch
# folder of its own; the reports must agree line for line and the pictures
# within compare_pictures.py's tolerance.
set -uo pipefail
windows_pictures=$1 linux_pictures=$2 modules=$3
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/windows" "$work/linux"

if ! wine "$windows_pictures" "$modules" "$work/windows" >"$work/windows.out" 2>"$work/windows.err"; then
    echo "the Windows build of gauge_pictures failed:" >&2
    cat "$work/windows.err" "$work/windows.out" >&2
    exit 1
fi
if ! "$linux_pictures" "$modules" "$work/linux" >"$work/linux.out"; then
    echo "the Linux build of gauge_pictures failed:" >&2
    cat "$work/linux.out" >&2
    exit 1
fi
# The Windows C library ends its lines with CR LF.
tr -d '\r' <"$work/windows.out" >"$work/windows.txt"
if ! diff -u --label linux "$work/linux.out" --label windows "$work/windows.txt"; then
    echo "the pictures are of different sizes or needles on Linux and on Windows" >&2
    exit 1
fi
/usr/bin/python3 "$here/compare_pictures.py" "$work/linux" "$work/windows" "$work/linux.out"
