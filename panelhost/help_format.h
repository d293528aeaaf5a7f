// Help a designer reads in a command prompt: each paragraph wrapped to the
// width of the window (80 columns when the help goes to a file), an
// option's description in a column of its own beside its name, the words
// of panel.cfg rather than of CLI11 ("Commands", "Arguments", "COMMAND").
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace panelhost {

class WrappedHelp : public CLI::Formatter {
  public:
    // `width` in characters; 0 for the width of a file's lines.
    explicit WrappedHelp(int width);

    std::string make_description(const CLI::App* app) const override;
    std::string make_usage(const CLI::App* app, std::string name) const override;
    std::string make_option(const CLI::Option* option, bool is_positional) const override;
    std::string make_option_name(const CLI::Option* option, bool is_positional) const override;
    std::string make_subcommand(const CLI::App* command) const override;
    std::string make_footer(const CLI::App* app) const override;

  private:
    // A name in the left column and its text wrapped beside it.
    std::string two_columns(const std::string& name, const std::string& text) const;

    std::size_t width_;
};

// `text` wrapped at spaces into lines of at most `width` characters (a
// word longer than that stands alone), each line after the first indented
// by `indent` spaces; a newline in `text` starts a new line.
std::string wrap_text(const std::string& text, std::size_t width, std::size_t indent = 0);

}  // namespace panelhost
