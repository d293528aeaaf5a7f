// The module's exported Linkage: the list of its gauge headers.
#pragma once

#include <cstddef>

#include "module_linkage.h"

// Words of Linkage's gauge list: the headers, a null, then zero padding.
inline constexpr size_t GAUGE_LIST_WORDS = 32;

extern "C" ModuleLinkage<GAUGE_LIST_WORDS> Linkage;
