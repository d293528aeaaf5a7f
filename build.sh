#!/usr/bin/env bash
# Builds the gauge modules into dist/: Sarvek_Instr.gau, Tavelin_Oil.gau and
# Tavelin_Airspeed_MPH.gau, cross-built for Windows with mingw-w64; then
# dist/preview/, pictures of them drawn by panelhost.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/require_packages.sh

require_packages cmake make g++-mingw-w64-i686 binutils-mingw-w64-i686

cmake --preset modules >/dev/null
cmake --build --preset modules --target gauge_modules --parallel "$(nproc)"
echo "built: $(cd dist && ls *.gau | tr '\n' ' ')"

# Pictures of the gauges as the simulator shows them, drawn by panelhost.
require_packages pkg-config libcairo2-dev:i386 fonts-dejavu-core
scripts/previews.sh
