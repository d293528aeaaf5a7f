#!/usr/bin/env bash
# The cabinets the cabinet reader's tests list, on Linux and under Wine
# alike: one packed by gcab (a name under a path, one in UTF-8), the same
# in a folder whose name has a space and a letter beyond ASCII, copies cut
# short and damaged, and a file that is no cabinet.
set -euo pipefail
out=$1
rm -rf "$out"
mkdir -p "$out/packing/parts" "$out/My Jet é"
cd "$out/packing"
printf '<Gauge Name="Logic"/>' > Logic.xml
printf '<Gauge Name="Needle"/>' > Needle.XML
printf 'x' > Zähler.xml
printf 'y' > parts/inner.xml
gcab -c -z ../Packed.cab Logic.xml Needle.XML Zähler.xml parts/inner.xml
cd "$out"
cp Packed.cab "My Jet é/Packed.cab"
head -c 40 Packed.cab > Short.cab
# A header that counts no folders (bytes 26 and 27).
cp Packed.cab Damaged.cab
printf '\0\0' | dd of=Damaged.cab bs=1 seek=26 conv=notrunc status=none
head -c 200 /dev/zero | tr '\0' x > Text.cab
