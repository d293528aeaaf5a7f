// Turn the host's oil values into dial readings.
#pragma once

#include "element_records.h"
#include "gauge_call.h"

// Degrees Fahrenheit, held on the 40 to 200 scale; not-a-number reads 40.
double GAUGE_CALL oil_temperature_callback(ValueSource* source);

// Oil pressure, held on the 0 to 80 scale; not-a-number reads 0.
double GAUGE_CALL oil_pressure_callback(ValueSource* source);
