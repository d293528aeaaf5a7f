/*
 * Hands the arguments on byte for byte, without checking that they are UTF-8.
 */
#include "platform/console.h"

namespace host {

void use_utf8_console() {}

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    return {argv, argv + argc};
}

}  // namespace host
