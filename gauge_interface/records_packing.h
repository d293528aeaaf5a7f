// The host reads every record as 32-bit words and doubles on 4-byte
// boundaries. Windows would align a double member to 8 and i386 Linux to 4,
// so records are declared inside this packing to come out the same on both.
#pragma once

#define GAUGE_RECORDS_BEGIN _Pragma("pack(push, 4)")
#define GAUGE_RECORDS_END _Pragma("pack(pop)")
