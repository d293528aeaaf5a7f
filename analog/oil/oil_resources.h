// Names and resource identifiers shared by the oil gauge's records and its
// resource script (which the C preprocessor reads too).
#pragma once

#define OIL_GAUGE_NAME "Tavelin_Oil.gau"
#define OIL_FACE_BITMAP 101
#define OIL_NEEDLE_BITMAP 102
