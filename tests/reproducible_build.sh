#!/usr/bin/env bash
# Builds the modules a second time, through the same preset, from a copy of
# the sources in another folder and checks that every .gau comes out byte
# for byte as in dist/.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$source_dir"
git ls-files -z | (cd "$source_dir" && xargs -0 cp --parents -t "$work")
cd "$work"
cmake --preset modules >/dev/null
cmake --build --preset modules --target gauge_modules --parallel 4 >/dev/null

status=0
for module in "$source_dir"/dist/*.gau; do
    name=$(basename "$module")
    if cmp -s "$module" "$work/dist/$name"; then
        echo "$name: identical"
    else
        echo "$name: differs from a build in another folder" >&2
        status=1
    fi
done
exit $status
