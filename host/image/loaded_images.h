// The module images mapped in this process. load_module enters each one,
// with whether its code may run, and takes it out again when the module
// goes, so that code holding only an address (of a function, a record, a
// fault) can ask which image it belongs to: whatever is about to run module
// code refuses an image mapped for reading only, and a message tells the
// address as the module's own (image/image_range.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/result.h"
#include "image/image_range.h"

namespace host {

// `refusal`, for an image mapped for reading only, is the error every
// attempt to run its code returns. The range's relocations must stay where
// they are until the image is withdrawn.
void enter_loaded_image(const ImageRange& range, std::optional<Error> refusal);
void withdraw_loaded_image(uint32_t base);

// Fails with the image's refusal when `address` lies in a read-only image.
Status refuse_if_read_only(uint32_t address);

// An address of this process as messages tell it: inside a module's image
// (its end included) at the module's preferred base; in the first 64 KiB,
// which no system maps, as it is; none for any other, which would read
// differently from run to run.
std::optional<uint32_t> told_address(uint32_t address);
// The same in hex, or "an address outside every module".
std::string address_text(uint32_t address);

}  // namespace host
