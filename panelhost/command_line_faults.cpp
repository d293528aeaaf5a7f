#include "command_line_faults.h"

#include <algorithm>
#include <string_view>

#include "core/missing_path.h"
#include "core/nearest_name.h"

namespace panelhost {
namespace {

const CLI::App* chosen_command(const CLI::App& app) {
    const CLI::App* command = &app;
    for (auto chosen = command->get_subcommands(); !chosen.empty();
         chosen = command->get_subcommands())
        command = chosen.front();
    return command;
}

bool is_option(const std::string& word) {
    return word.size() > 1 && word[0] == '-';
}

// Every name an option of `command` is written by: "--gauges", "-o".
std::vector<std::string> option_names(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
        for (const std::string& name : option->get_snames()) names.push_back("-" + name);
    }
    return names;
}

std::vector<std::string> command_names(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::App* sub : command.get_subcommands({})) names.push_back(sub->get_name());
    return names;
}

std::string nearest_of(const std::string& word, const std::vector<std::string>& names) {
    std::vector<std::string_view> candidates(names.begin(), names.end());
    auto nearest = host::nearest_name(word, candidates);
    return nearest ? std::string(*nearest) : "";
}

// "-o (--output)": the option as it was written, with its long name.
std::string option_as_written(const CLI::Option& option,
                              const std::vector<std::string>& arguments) {
    const std::string long_name = option.get_lnames().empty() ? "" : "--" + option.get_lnames()[0];
    for (const std::string& name : option.get_snames())
        if (std::find(arguments.begin(), arguments.end(), "-" + name) != arguments.end())
            return "-" + name + (long_name.empty() ? "" : " (" + long_name + ")");
    return long_name.empty() ? option.get_name() : long_name;
}

// The option a message of CLI11 begins with ("--output: 1 required TEXT
// missing", "MODULE is required").
const CLI::Option* option_named_in(const CLI::App& command, const std::string& message) {
    const std::string name = message.substr(0, message.find_first_of(": "));
    for (const CLI::Option* option : command.get_options())
        if (option->check_name(name) || option->get_name() == name) return option;
    return nullptr;
}

// "-o, --output".
std::string spaced_names(const CLI::Option& option) {
    std::string names;
    for (char c : option.get_name(false, true))
        names += c == ',' ? std::string(", ") : std::string(1, c);
    return names;
}

std::string lower_first(std::string text) {
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = char(text[0] - 'A' + 'a');
    return text;
}

// A path with spaces in it that was not put in quotes, which the command
// line split into words: the first of its words that leads nowhere, with
// the words after it up to the first option, when together they lead to a
// file or folder that is there. Said with how to write it, or empty.
std::string path_split_at_spaces(const std::vector<std::string>& arguments) {
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (is_option(arguments[i]) || host::why_missing(arguments[i]).empty()) continue;
        std::string joined = arguments[i];
        for (size_t j = i + 1; j < arguments.size() && !is_option(arguments[j]); ++j) {
            joined += " " + arguments[j];
            if (!host::why_missing(joined).empty()) continue;
            std::string words;
            for (size_t k = i; k <= j; ++k) words += (k > i ? " and '" : "'") + arguments[k] + "'";
            return words + " are one path with spaces in it: put it in double quotes, \"" + joined +
                   "\"";
        }
    }
    return "";
}

std::string unexpected_words(const CLI::App& command, const std::vector<std::string>& extras) {
    for (const std::string& extra : extras) {
        if (is_option(extra)) {
            const std::string name = extra.substr(0, extra.find('='));
            const std::string nearest = nearest_of(name, option_names(command));
            return "unknown option " + name +
                   (nearest.empty() ? "" : "; did you mean " + nearest + "?");
        }
    }
    if (!command.get_subcommands({}).empty() && command.get_subcommands().empty()) {
        const std::string nearest = nearest_of(extras.front(), command_names(command));
        return "unknown command '" + extras.front() + "'" +
               (nearest.empty() ? "" : "; did you mean " + nearest + "?");
    }
    return "'" + extras.front() +
           "' was not expected; a path with spaces in it must be put in double quotes";
}

}  // namespace

std::string chosen_command_name(const CLI::App& app) {
    std::string name = app.get_name();
    for (const CLI::App* command = &app; !command->get_subcommands().empty();) {
        command = command->get_subcommands().front();
        name += " " + command->get_name();
    }
    return name;
}

std::string command_line_fault(const CLI::App& app, const CLI::ParseError& error,
                               const std::vector<std::string>& arguments) {
    const CLI::App& command = *chosen_command(app);
    const std::string see = "; see " + chosen_command_name(app) + " --help";
    const std::string message = error.what();
    if (const std::string path = path_split_at_spaces(arguments); !path.empty()) return path;
    // (CLI11 names some errors by the command they come from, so they are
    // told apart by their type.)
    const std::vector<std::string> extras = app.remaining(true);
    if (dynamic_cast<const CLI::ExtrasError*>(&error) || (&command == &app && !extras.empty())) {
        if (!extras.empty()) return unexpected_words(command, extras);
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        if (const CLI::Option* option = option_named_in(command, message)) {
            const std::string type = option->get_type_name();
            return option_as_written(*option, arguments) + " needs its value after it" +
                   (type.empty() ? "" : ", " + type) + ": " +
                   lower_first(option->get_description());
        }
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error)) {
        if (&command == &app) return "give a command" + see;
        if (const CLI::Option* option = option_named_in(command, message)) {
            const std::string type = option->get_type_name();
            const std::string what = option->get_positional()
                                         ? option->get_name()
                                         : spaced_names(*option) + (type.empty() ? "" : " " + type);
            return what + " is required: " + lower_first(option->get_description()) + see;
        }
    }
    // Our own validators say what is wrong and what to do in full; words
    // left over besides are probably the rest of a path with spaces.
    if (dynamic_cast<const CLI::ValidationError*>(&error))
        return message + (extras.empty() || is_option(extras.front())
                              ? ""
                              : "; and '" + extras.front() +
                                    "' was not expected: a path with spaces in it must be put "
                                    "in double quotes");
    return message + see;
}

}  // namespace panelhost
