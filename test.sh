#!/usr/bin/env bash
# Builds the modules, then builds and runs every test: unit tests of the
# module code, the substitute host's own tests, the artifact tests against
# dist/*.gau and the Windows loader check under Wine.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/require_packages.sh

require_packages g++ g++-multilib googletest libpng-dev:i386 wine wine32:i386

./build.sh
cmake --preset tests >/dev/null
cmake --build --preset tests --parallel "$(nproc)"
ctest --preset tests --parallel "$(nproc)"
