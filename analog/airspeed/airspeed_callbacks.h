// Turn the host's airspeed in knots into the dial's miles per hour.
#pragma once

#include "element_records.h"
#include "gauge_call.h"

// Miles per hour, stopped at 160, the top of the dial. There is no lower
// stop: a negative or not-a-number airspeed passes through as it is.
double GAUGE_CALL airspeed_mph_callback(ValueSource* source);
