/*
 * Passes text and arguments through unchanged, with the wildcards left to the shell, and asks the
 * terminal for its width.
 */
#include "platform/console.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace host {

void use_utf8_console() {}

int console_width() {
    winsize size{};
    // Either call failing gives 0, the same answer as for a file or a pipe.
    if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    return {argv, argv + argc};
}

std::vector<std::string> expand_wildcards(const std::vector<CommandArgument>& arguments) {
    std::vector<std::string> texts;
    for (const CommandArgument& argument : arguments) texts.push_back(argument.text);
    return texts;
}

}  // namespace host
