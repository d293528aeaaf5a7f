#!/usr/bin/env bash
# compare_with_windows.sh WINDOWS_LOADER_EXE MODULE_REPORT MODULE.gau
# Loads the module with Windows' own loader (under Wine) and with the
# substitute host; both reports must agree line for line.
set -uo pipefail
windows_loader=$1 module_report=$2 module=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! wine "$windows_loader" "$module" >"$work/windows" 2>"$work/windows.err"; then
    echo "$module: Windows refused what the substitute host loads:" >&2
    cat "$work/windows.err" "$work/windows" >&2
    exit 1
fi
if ! "$module_report" "$module" >"$work/host"; then
    echo "$module: the substitute host refused what Windows loads" >&2
    exit 1
fi
# Wine ends its console lines with CR LF.
tr -d '\r' <"$work/windows" >"$work/windows.txt"
if ! diff -u --label windows "$work/windows.txt" --label substitute-host "$work/host"; then
    echo "$module: Windows and the substitute host disagree" >&2
    exit 1
fi
echo "$module: Windows and the substitute host agree ($(wc -l <"$work/host") lines)"
