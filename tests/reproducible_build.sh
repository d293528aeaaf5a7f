#!/usr/bin/env bash
# Builds the modules a second time from a copy of the sources in another
# folder and checks that every .gau comes out byte for byte as in dist/.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$source_dir"
git ls-files -z | (cd "$source_dir" && xargs -0 cp --parents -t "$work")
cmake -S "$work" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$work/cmake/mingw-i686.cmake" \
    -DGAUGE_BUILD=modules -DGAUGE_DIST_DIR="$work/dist" -DGAUGE_FIXTURE_DIR="$work/fixtures" \
    >/dev/null
cmake --build "$work/build" --parallel 4 >/dev/null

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
