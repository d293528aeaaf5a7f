// The images of this process that are mapped for reading only: modules
// that import libraries this host cannot provide. load_module enters each
// one and takes it out again when the module goes, so that whatever is
// about to run module code can ask, by any address of a function or a
// record, whether it belongs to one, and refuse.
#pragma once

#include <cstdint>
#include <string>

#include "core/result.h"

namespace host {

// `refusal` is the error every attempt to run code of the image returns.
void enter_read_only_image(uint32_t base, uint32_t size, Error refusal);
void withdraw_read_only_image(uint32_t base);

// Fails with the image's refusal when `address` lies in a read-only image.
Status refuse_if_read_only(uint32_t address);

}  // namespace host
