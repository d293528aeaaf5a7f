// The oil gauge's artwork: the dial with its two windows, and the red needle
// that both scales share.
#pragma once

#include "artwork.h"

Artwork draw_oil_face();
Artwork draw_oil_needle();
