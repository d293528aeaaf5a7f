#include "platform/console.h"

namespace host {

void use_utf8_console() {}

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    return {argv, argv + argc};
}

std::vector<std::string> expand_wildcards(const std::vector<CommandArgument>& arguments) {
    std::vector<std::string> texts;
    for (const CommandArgument& argument : arguments) texts.push_back(argument.text);
    return texts;
}

}  // namespace host
