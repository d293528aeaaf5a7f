/*
 * Lays out CLI11's help for a given width. Running text goes through wrap_text, while options and
 * subcommands go through two_columns, which wraps the description to what is left of the line and
 * then indents it. Both measure with columns, so widths are counted in characters and not bytes.
 * The constructor settles the width, the name column and the labels that the other methods rely
 * on.
 */
#include "help_format.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace panelhost {
namespace {

constexpr std::size_t kFileWidth = 80;
constexpr std::size_t kNarrowest = 40;  // below it, columns would hold a word a line
constexpr std::size_t kNameColumn = 26;

// Characters as a terminal counts them: UTF-8 continuation bytes take no
// column of their own.
std::size_t columns(const std::string& text) {
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Runs of spaces and tabs count as one break, so indentation and alignment inside the text are
// lost.
std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

}  // namespace

// Puts as many words on a line as fit. With width 5, "ab cd ef" gives "ab cd" (2 + 1 + 2 fits
// exactly) and then "ef".
std::string wrap_text(const std::string& text, std::size_t width, std::size_t indent) {
    std::string out;
    std::istringstream paragraphs(text);
    bool first_line = true;
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        std::string line;
        auto end_line = [&] {
            out += (first_line ? "" : "\n" + std::string(indent, ' ')) + line;
            first_line = false;
            line.clear();
        };
        const std::vector<std::string> words = words_of(paragraph);
        // Keeps a blank line of the text as a line of its own.
        if (words.empty()) end_line();
        for (const std::string& word : words) {
            // The subtraction is unsigned and would wrap round if the indent used up the width, so
            // the room is then 1 and each word gets its own line.
            const std::size_t room = width > indent ? width - (first_line ? 0 : indent) : 1;
            if (!line.empty() && columns(line) + 1 + columns(word) > room) end_line();
            line += (line.empty() ? "" : " ") + word;
        }
        if (!line.empty()) end_line();
    }
    return out;
}

// A window 120 wide gives lines of 119, leaving the last column free; one of 30 gives 40, the
// least allowed.
WrappedHelp::WrappedHelp(int width)
    : width_(width <= 0 ? kFileWidth : std::max<std::size_t>(std::size_t(width) - 1, kNarrowest)) {
    column_width(kNameColumn);
    label("Positionals", "Arguments");
    label("OPTIONS", "OPTIONS");
    label("SUBCOMMAND", "COMMAND");
    label("SUBCOMMANDS", "COMMANDS");
    label("REQUIRED", "");
    label("Needs", "needs");
    label("Excludes", "not with");
}

std::string WrappedHelp::make_description(const CLI::App* app) const {
    const std::string& text = app->get_description();
    return text.empty() ? "" : wrap_text(text, width_) + "\n";
}

std::string WrappedHelp::make_usage(const CLI::App* app, std::string name) const {
    std::string usage = CLI::Formatter::make_usage(app, std::move(name));
    if (!usage.empty() && usage.back() == '\n') usage.pop_back();
    return wrap_text(usage, width_, 4) + "\n";
}

std::string WrappedHelp::make_option_name(const CLI::Option* option, bool is_positional) const {
    std::string name = CLI::Formatter::make_option_name(option, is_positional);
    std::string spaced;
    for (char c : name) spaced += c == ',' ? std::string(", ") : std::string(1, c);
    return spaced;
}

std::string WrappedHelp::make_option(const CLI::Option* option, bool is_positional) const {
    std::string name = make_option_name(option, is_positional) + make_option_opts(option);
    // Labels made empty leave their space behind.
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return two_columns(name, make_option_desc(option));
}

std::string WrappedHelp::make_subcommand(const CLI::App* command) const {
    return two_columns(command->get_display_name(true), command->get_description());
}

std::string WrappedHelp::make_footer(const CLI::App* app) const {
    const std::string& footer = app->get_footer();
    return footer.empty() ? "" : wrap_text(footer, width_) + "\n";
}

std::string WrappedHelp::two_columns(const std::string& name, const std::string& text) const {
    const std::size_t column = get_column_width();
    std::string line = "  " + name;
    if (text.empty()) return line + "\n";
    // At least two spaces must part the name from the text. With a column of 26, a name of 22
    // characters still fits; one of 23 puts the text on the next line.
    if (columns(line) + 2 > column)
        line += "\n" + std::string(column, ' ');
    else
        line += std::string(column - columns(line), ' ');
    // The indent of wrap_text wouldn't do here: it gives the first line the full width, though
    // that line starts at the column. The loop below indents the later lines instead.
    std::string wrapped = wrap_text(text, width_ - column);
    for (std::size_t at = 0; (at = wrapped.find('\n', at)) != std::string::npos; at += column + 1)
        wrapped.insert(at + 1, column, ' ');
    return line + wrapped + "\n";
}

}  // namespace panelhost
