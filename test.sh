#!/usr/bin/env bash
# Builds the modules, then builds and runs every test: unit tests of the
# module code, the substitute host's own tests, the artifact tests against
# dist/*.gau, the Windows loader check and the host's Windows build under
# Wine; then all of them again built with AddressSanitizer and
# UndefinedBehaviorSanitizer; then each fuzz target replays its corpus and
# fuzzes for a few seconds.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/require_packages.sh

require_packages g++ g++-multilib googletest libgtest-dev wine wine32:i386 \
    g++-mingw-w64-i686-posix libboost-dev \
    pkg-config libcairo2-dev libcairo2-dev:i386 libcli11-dev nlohmann-json3-dev fonts-dejavu-core \
    valgrind lib32asan8 lib32ubsan1 clang-14 libclang-rt-14-dev libmspack-dev:i386
# panel.cfg edits: SHA-256 digests (Nettle) and unified diffs (dtl).
require_packages nettle-dev:i386 libdtl-dev
# The cabinet writer the module search's tests pack their cabinets with.
require_packages gcab
# panelhost serve: its web server (Boost.Beast, header-only), and the
# browser its page is tested in, driven from Debian's Python.
require_packages libboost-dev chromium chromium-driver python3 python3-selenium \
    python3-pil

./build.sh
# The rest of the cross build: the Windows loader check and the loader's
# test libraries; then the host for Windows with its test programs, which
# the tests run under Wine.
cmake --build --preset modules --parallel "$(nproc)"
cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "$(nproc)"
for preset in tests tests-sanitize fuzz art; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --parallel "$(nproc)"
    ctest --preset "$preset" --parallel "$(nproc)"
done
