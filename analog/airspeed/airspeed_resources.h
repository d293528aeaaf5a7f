// Names and resource identifiers shared by the airspeed gauge's records and
// its resource script (which the C preprocessor reads too).
#pragma once

#define AIRSPEED_GAUGE_NAME "Tavelin_Airspeed_MPH.gau"
#define AIRSPEED_FACE_BITMAP 101
#define AIRSPEED_NEEDLE_BITMAP 102
