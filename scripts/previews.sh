#!/usr/bin/env bash
# Draws dist/preview/: pictures of the built gauges as the simulator shows
# them, made by panelhost from the modules in dist/ (their own bitmaps,
# records and code): every button face of Sarvek_Instr on one sheet, the oil
# gauge at several readings, the airspeed indicator at every figure of its
# dial, and the example panel's windows. The needle values are found by
# running each needle's code for the reading wanted; panelhost prints the
# value it used and the reading the module returned.
#
# Needs dist/panelhost, which build.sh builds first.
set -euo pipefail
cd "$(dirname "$0")/.."

panelhost=dist/panelhost
if [ ! -x "$panelhost" ]; then
    echo "previews: $panelhost is missing; run ./build.sh" >&2
    exit 1
fi

out=dist/preview
rm -rf "$out"
mkdir -p "$out/oil" "$out/airspeed"

"$panelhost" render dist/Sarvek_Instr.gau --sheet --scale 4 -o "$out/Sarvek_Instr_faces.png"

oil=Tavelin_Oil.gau
for readings in "40 0" "100 40" "140 55" "180 70" "200 80"; do
    read -r temperature pressure <<<"$readings"
    "$panelhost" render "dist/$oil" "$oil" --scale 1 \
        --reading oil_temperature="$temperature" --reading oil_pressure="$pressure" \
        -o "$out/oil/oil_${temperature}F_${pressure}.png"
done

airspeed=Tavelin_Airspeed_MPH.gau
for mph in 0 40 60 80 100 120 140 160; do
    "$panelhost" render "dist/$airspeed" "$airspeed" --reading airspeed="$mph" \
        -o "$out/airspeed/airspeed_${mph}mph.png"
done

# The example panel: every window, the screen as the flight starts, and the
# same with every mouse rectangle outlined. Findings (status 1) are shown,
# not fatal.
panel_report() {
    "$panelhost" panel examples/jet_panel --gauges dist "$@" || [ $? -eq 1 ]
}
panel_report --value airspeed=80 --value oil_temperature=9000 --value oil_pressure=14000 \
    -o "$out/jet_panel"
panel_report --overlay -o "$out/jet_panel_overlay" >/dev/null
echo "previews: $(find "$out" -name '*.png' | wc -l) pictures in $out/"
