#!/usr/bin/env bash
# Builds the gauge modules into dist/: Sarvek_Instr.gau, Tavelin_Oil.gau and
# Tavelin_Airspeed_MPH.gau, cross-built for Windows with mingw-w64; then
# panelhost, the substitute host's command line, into dist/panelhost, and
# for Windows into dist/windows/panelhost.exe (each beside its page's files
# and the modules); dist/preview/, pictures of the gauges and the example
# panel drawn by it; and dist/release/, the packages a designer downloads:
# the gauge pack and panelhost for Windows, as zip archives named with the
# version.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/require_packages.sh

require_packages cmake make g++-mingw-w64-i686 binutils-mingw-w64-i686 \
    g++-multilib pkg-config libcairo2-dev:i386 libcli11-dev nlohmann-json3-dev \
    libmspack-dev:i386 libboost-dev
# panel.cfg edits: SHA-256 digests (Nettle; Windows has its own) and unified
# diffs (dtl, header-only, for both builds).
require_packages nettle-dev:i386 libdtl-dev
# The Windows build (its posix thread model; its configure takes in the
# test framework's sources, for the test programs it also makes).
require_packages g++-mingw-w64-i686-posix googletest

# The browser libraries of serve's page (panelhost/web_packages), installed
# by npm from the lock file; the build copies them among the page's files.
# A Node.js that carries its own npm (NodeSource's does, and conflicts with
# Debian's npm) needs no other.
require_packages nodejs
command -v npm >/dev/null || require_packages npm
(cd panelhost/web_packages && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)

cmake --preset modules >/dev/null
cmake --build --preset modules --target gauge_modules --parallel "$(nproc)"
cmake --preset host >/dev/null
cmake --build --preset host --parallel "$(nproc)"
# panelhost.exe, with the modules beside it as dist/panelhost has them.
cmake --preset windows >/dev/null
cmake --build --preset windows --target panelhost --parallel "$(nproc)"
cp dist/*.gau dist/windows/
echo "built: $(cd dist && ls *.gau panelhost windows/panelhost.exe | tr '\n' ' ')"

# Pictures of the gauges and the example panel as the simulator shows them,
# drawn by the panelhost just built.
require_packages fonts-dejavu-core
scripts/previews.sh

# The release packages, from the modules, pictures and programs just built.
require_packages python3
scripts/release/make_packages.py
