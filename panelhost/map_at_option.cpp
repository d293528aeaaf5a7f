/*
 * Registers an option whose callback turns its text into a 32-bit load address and writes the
 * caller's variable only after every test has passed.
 */
#include "map_at_option.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace panelhost {
namespace {

constexpr unsigned long kGranule = 0x10000;

}  // namespace

void add_map_at_option(CLI::App& command, uint32_t& address) {
    command
        .add_option_function<std::string>(
            "--map-at",
            [&address](const std::string& text) {
                char* end = nullptr;
                errno = 0;
                // Base 0 lets the prefix choose: 0x10000 and 65536 give the same address, while a
                // plain leading 0 means octal.
                const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
                // strtoull skips leading blanks and takes a sign, wrapping "-1" to a huge value,
                // so the first character must be a digit.
                const bool digits = !text.empty() && text[0] >= '0' && text[0] <= '9';
                if (!digits || *end != '\0' || errno != 0 || value == 0 || value > UINT32_MAX ||
                    value % kGranule != 0)
                    throw CLI::ValidationError("--map-at", "\"" + text +
                                                               "\" is not an address that is a "
                                                               "multiple of 0x10000");
                address = uint32_t(value);
            },
            "load the modules at this address and up (a multiple of 0x10000) instead of where "
            "the system has room, for tests: what panelhost prints does not change")
        ->type_name("ADDRESS");
}

}  // namespace panelhost
