#!/usr/bin/env bash
# Copies the pictures the documents show into docs/images/, from
# dist/preview/, which ./build.sh draws with the panelhost it has just built
# (scripts/previews.sh). dist/ is not committed; these copies are. Run it
# after ./build.sh whenever the modules, the example panel or the drawing
# change, and commit what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

preview=dist/preview
if [ ! -f "$preview/jet_panel/start.png" ]; then
    echo "doc_images: $preview is missing; run ./build.sh" >&2
    exit 1
fi

out=docs/images
mkdir -p "$out"
cp "$preview/jet_panel/start.png" "$out/jet_panel_start.png"
cp "$preview/jet_panel_overlay/Window00.png" "$out/jet_panel_main_overlay.png"
cp "$preview/Sarvek_Instr_faces.png" "$out/Sarvek_Instr_faces.png"
cp "$preview/airspeed/airspeed_100mph.png" "$out/airspeed_100mph.png"
cp "$preview/oil/oil_140F_55.png" "$out/oil_140F_55.png"
echo "doc_images: $(ls "$out" | wc -l) pictures in $out/"
