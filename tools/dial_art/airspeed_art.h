// The airspeed indicator's artwork: the black dial in its worn bezel, and the
// white needle with its hub and counterweight.
#pragma once

#include "artwork.h"

Artwork draw_airspeed_face();
Artwork draw_airspeed_needle();
