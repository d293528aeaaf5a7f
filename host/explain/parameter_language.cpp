/*
 * Finds out by experiment which characters of a parameter string a gauge's code obeys. The prober
 * runs the gauge without a string, picks arguments, runs every printable character with every
 * argument, and classifies the characters whose results differ from the most frequent one. The
 * search for comment markers comes last because it needs both the commands found and the table of
 * runs. A run that returns an error ends the probe with that error. The one face that the probing
 * gauge cannot test is left open and can be settled later with another gauge.
 */
#include "explain/parameter_language.h"

#include <algorithm>

#include "explain/observation.h"
#include "image/pe_format.h"
#include "vocabulary/help_ids.h"
#include "vocabulary/window_idents.h"

namespace host::explain {
namespace {

// The characters tried: every printable one, the space included.
constexpr char kFirstTried = ' ';
// This is 126, so the loops that run while c <= kLastTried end with c at 127, which still fits a
// signed char.
constexpr char kLastTried = '~';

// Probe arguments. A window number that is no face and no tooltip, so that
// wherever "225" turns up in what the gauge did, the argument was read as
// a window (or as a count).
constexpr int32_t kProbeWindow = vocabulary::kGpsPanel;
// The second arguments serve find_repeats only. They have to differ from the first one: if a later
// occurrence simply replaces an earlier one, equal arguments would hide it.
constexpr int32_t kSecondProbeWindow = vocabulary::kRadioStackPanel;
constexpr uint32_t kSecondProbeCount = 5;

struct ProbeArgument {
    std::string text;
    std::optional<uint32_t> face;  // the bitmap this argument names, if it is one
};

// Holds the state of one probe. seen_ has a row per character and a column per argument, and
// usual_ uses the same columns, so arguments_ must not change once find_commands has started. The
// module and header are held by reference and must outlive the prober.
class Prober {
  public:
    Prober(const LoadedModule& module, const GaugeHeaderRecord& header)
        : module_(module), header_(header) {}

    Result<Observation> run(std::optional<std::string> parameters) {
        return observe(module_, header_, std::move(parameters));
    }

    Result<ParameterLanguage> probe();

  private:
    Status choose_arguments();
    Status find_commands();
    Status classify(char letter, const std::vector<const Observation*>& seen);
    Status find_repeats(CommandLetter& command);
    Status find_comment_markers();

    const LoadedModule& module_;
    const GaugeHeaderRecord& header_;
    Observation none_;  // no parameter string at all
    std::vector<ProbeArgument> arguments_;
    // seen_[c - kFirstTried][a]: the gauge with the string c + argument a.
    std::vector<std::vector<Observation>> seen_;
    std::vector<Observation> usual_;  // per argument: what most characters' strings do
    std::vector<uint32_t> help_ids_;  // two tooltips the gauge does not show as built
    ParameterLanguage language_;
};

Status Prober::choose_arguments() {
    auto none = run(std::nullopt);
    if (!none) return none.error();
    none_ = *none;
    language_.default_click = none_.click;

    // This argument must stay at index 0: find_comment_markers compares its runs with column 0 of
    // seen_.
    arguments_.push_back({std::to_string(kProbeWindow), std::nullopt});
    // The tooltip that the gauge shows without a string is left out, since a command that set it
    // would look like one that does nothing.
    for (const vocabulary::HelpId& help : vocabulary::help_ids())
        if (help.id != none_.tooltip && vocabulary::is_help_id(help.id))
            help_ids_.push_back(help.id);
    // With fewer than two usable tooltips none is tried; find_repeats needs two different ones to
    // tell whether a second occurrence acts.
    if (help_ids_.size() >= 2) arguments_.push_back({std::to_string(help_ids_[0]), std::nullopt});
    // The gauge's own face is skipped for the same reason as its own tooltip; classify records it
    // as untried_face instead.
    for (uint32_t id : module_.resource_ids(kResourceBitmap))
        if (id != none_.face) arguments_.push_back({std::to_string(id), id});
    return {};
}

// Compares every entry with every other and keeps the earliest on a tie, because only a strictly
// greater count replaces the best. `seen` must not be empty. The result refers to the caller's
// observation, not to a copy.
const Observation& most_common(const std::vector<const Observation*>& seen) {
    size_t best = 0, best_count = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
        const size_t count = size_t(std::count_if(
            seen.begin(), seen.end(), [&](const Observation* o) { return *o == *seen[i]; }));
        if (count > best_count) best = i, best_count = count;
    }
    return *seen[best];
}

Status Prober::find_commands() {
    for (char c = kFirstTried; c <= kLastTried; ++c) {
        std::vector<Observation>& row = seen_.emplace_back();
        for (const ProbeArgument& argument : arguments_) {
            auto seen = run(std::string(1, c) + argument.text);
            if (!seen) return seen.error();
            row.push_back(*seen);
        }
    }
    // The usual result is measured for each argument and not taken from none_, because a string
    // without any command can already behave unlike no string at all: a click may then do nothing
    // where it had a default. If 90 of the 95 characters give the same result with "225", that
    // result is the usual one for this column.
    for (size_t a = 0; a < arguments_.size(); ++a) {
        std::vector<const Observation*> column;
        for (const auto& row : seen_) column.push_back(&row[a]);
        usual_.push_back(most_common(column));
    }
    for (char c = kFirstTried; c <= kLastTried; ++c) {
        const auto& row = seen_[size_t(c - kFirstTried)];
        // Columns that match the usual result stay null, and classify skips them.
        std::vector<const Observation*> different(arguments_.size(), nullptr);
        bool command = false;
        for (size_t a = 0; a < arguments_.size(); ++a) {
            if (row[a] == usual_[a]) continue;
            different[a] = &row[a];
            command = true;
        }
        if (command) {
            if (auto s = classify(c, different); !s) return s;
        }
    }
    return {};
}

// Looks for `value` as the value of an event or as the window of a direct toggle. `event` becomes
// the event's number, or 0 for the toggle, and is left alone when nothing matches.
bool has_value(const std::vector<HostCall>& calls, uint32_t value, uint32_t* event) {
    for (const HostCall& call : calls) {
        if (is_event(call) && value_of(call) == value) {
            *event = event_of(call);
            return true;
        }
        if (call.slot == ServiceSlot::toggle_panel_window && call.arguments.size() == 1 &&
            call.arguments[0] == value) {
            *event = 0;
            return true;
        }
    }
    return false;
}

// The recorder keeps identical calls in a row as one entry, so a command that sends an event 225
// times shows up as a single entry with times equal to 225.
bool has_run(const std::vector<HostCall>& calls, uint64_t times, uint32_t* event) {
    for (const HostCall& call : calls) {
        if (call.times == times) {
            *event = event_of(call);
            return true;
        }
    }
    return false;
}

// What the first argument that made a difference shows about the command.
Status Prober::classify(char letter, const std::vector<const Observation*>& seen) {
    using Reads = CommandLetter::Reads;
    using Acts = CommandLetter::Acts;
    CommandLetter command;
    command.letter = letter;
    // The loop goes on while `reads` is still `other`: an argument may show that something changed
    // without showing what was read, and a later argument can then settle it.
    for (size_t a = 0; a < arguments_.size() && command.reads == Reads::other; ++a) {
        if (!seen[a]) continue;
        const Observation& o = *seen[a];
        const Observation& usual = usual_[a];
        // Each argument text was made from a number by std::to_string, so the conversion cannot
        // throw.
        const uint32_t number = uint32_t(std::stoul(arguments_[a].text));
        uint32_t event = 0;
        // The order decides when a string changes several things: a changed face wins over a
        // tooltip, a tooltip over set-up calls, and set-up calls over the click.
        if (o.face != usual.face) {
            command.reads = Reads::face, command.acts = Acts::every_setup;
        } else if (o.tooltip != usual.tooltip) {
            command.reads = Reads::tooltip, command.acts = Acts::every_setup;
        } else if (o.first_setup != usual.first_setup) {
            // A set-up command counts as first_setup only if the later set-ups look as usual; if
            // those changed too, it acts at each one.
            command.acts =
                o.later_setup == usual.later_setup ? Acts::first_setup : Acts::every_setup;
            if (has_value(o.first_setup, number, &event))
                command.reads = Reads::window, command.event = event;
        } else if (o.click != usual.click) {
            command.acts = Acts::click;
            // The number is looked for first as a value, then as a repeat count: with "225", an
            // event sent once with value 225 is a window, and an event sent 225 times is a count.
            if (has_value(o.click, number, &event))
                command.reads = Reads::window, command.event = event;
            else if (has_run(o.click, number, &event))
                command.reads = Reads::count, command.event = event;
        }
    }
    if (command.reads == Reads::face) {
        // Goes over all columns again, because the loop above stopped at the first argument that
        // gave an answer. A face is accepted if the gauge ended up showing exactly that face.
        for (size_t a = 0; a < arguments_.size(); ++a) {
            const auto& face = arguments_[a].face;
            if (face && seen_[size_t(letter - kFirstTried)][a].face == *face)
                command.accepted_faces.push_back(*face);
        }
        command.untried_face = none_.face;
    }
    // Has to come after the accepted faces are collected, since a face command is repeated with
    // the first two of them.
    if (auto s = find_repeats(command); !s) return s;
    language_.commands.push_back(std::move(command));
    return {};
}

// Whether a second occurrence of the command acts too: the string with
// the letter twice, each with another argument, against the first alone.
Status Prober::find_repeats(CommandLetter& command) {
    using Reads = CommandLetter::Reads;
    std::string first, second;
    switch (command.reads) {
        case Reads::window:
            first = std::to_string(kProbeWindow), second = std::to_string(kSecondProbeWindow);
            break;
        case Reads::count:
            first = std::to_string(kProbeWindow), second = std::to_string(kSecondProbeCount);
            break;
        case Reads::tooltip:
            // Without two different arguments there is nothing to compare, so every_occurrence
            // keeps its default of false.
            if (help_ids_.size() < 2) return {};
            first = std::to_string(help_ids_[0]), second = std::to_string(help_ids_[1]);
            break;
        case Reads::face:
            if (command.accepted_faces.size() < 2) return {};
            first = std::to_string(command.accepted_faces[0]);
            second = std::to_string(command.accepted_faces[1]);
            break;
        case Reads::other:
            return {};
    }
    const std::string letter(1, command.letter);
    auto once = run(letter + first);
    if (!once) return once.error();
    // For a count letter n the strings are "n225" and "n225n5". If both runs give the same
    // observation, the second occurrence had no effect.
    auto twice = run(letter + first + letter + second);
    if (!twice) return twice.error();
    command.every_occurrence = !(*once == *twice);
    return {};
}

// A character m, no command itself, such that m before a command makes the
// command do nothing.
Status Prober::find_comment_markers() {
    // Ends up as the last window command that acts on a click or, if there is none, as the first
    // window command. Without any window command no markers are looked for and the list stays
    // empty.
    const CommandLetter* reference = nullptr;
    for (const CommandLetter& command : language_.commands) {
        if (command.reads != CommandLetter::Reads::window) continue;
        if (!reference || command.acts == CommandLetter::Acts::click) reference = &command;
    }
    if (!reference) return {};
    const std::string probe = reference->letter + std::to_string(kProbeWindow);
    auto alone = run(probe);
    if (!alone) return alone.error();
    for (char c = kFirstTried; c <= kLastTried; ++c) {
        // A known command could take the probe as its own argument, so silence after it would
        // prove nothing.
        if (language_.command(c)) continue;
        auto after = run(std::string(1, c) + probe);
        if (!after) return after.error();
        const Observation& nothing = seen_[size_t(c - kFirstTried)][0];
        // Both tests are needed. The probe must no longer do what it does alone, and the string
        // must do just what the character does in front of the bare number, where no command
        // follows it.
        if (!(*after == *alone) && *after == nothing) language_.comment_markers += c;
    }
    return {};
}

Result<ParameterLanguage> Prober::probe() {
    if (auto s = choose_arguments(); !s) return s;
    if (auto s = find_commands(); !s) return s;
    if (auto s = find_comment_markers(); !s) return s;
    return language_;
}

std::string_view reads_words(CommandLetter::Reads reads) {
    switch (reads) {
        case CommandLetter::Reads::window:
            return "a window";
        case CommandLetter::Reads::tooltip:
            return "a tooltip";
        case CommandLetter::Reads::face:
            return "a face";
        case CommandLetter::Reads::count:
            return "a count";
        case CommandLetter::Reads::other:
            break;
    }
    return "something";
}

std::string_view acts_words(CommandLetter::Acts acts) {
    switch (acts) {
        case CommandLetter::Acts::first_setup:
            return "at the first set-up";
        case CommandLetter::Acts::every_setup:
            return "at each set-up";
        case CommandLetter::Acts::click:
            break;
    }
    return "at each click";
}

}  // namespace

// The pointer goes into `commands` and is lost when that vector grows or is replaced; null means
// that the character is no command.
const CommandLetter* ParameterLanguage::command(char letter) const {
    for (const CommandLetter& command : commands)
        if (command.letter == letter) return &command;
    return nullptr;
}

bool ParameterLanguage::is_comment_marker(char c) const {
    return c != '\0' && comment_markers.find(c) != std::string::npos;
}

Result<ParameterLanguage> probe_language(const LoadedModule& module,
                                         const GaugeHeaderRecord& header) {
    return Prober(module, header).probe();
}

// May be called again with further gauges: a command with no open face costs no run, and one with
// an open face costs at most two. If a run returns an error, the faces settled before it stay
// settled.
Status complete_faces(ParameterLanguage& language, const LoadedModule& module,
                      const GaugeHeaderRecord& header) {
    for (CommandLetter& command : language.commands) {
        if (!command.untried_face) continue;
        const uint32_t face = *command.untried_face;
        auto none = observe(module, header, std::nullopt);
        if (!none) return none.error();
        // The face stays open here, so that a later call with a gauge showing another face can
        // still settle it.
        if (none->face == face) continue;  // this gauge cannot tell either
        auto seen = observe(module, header, std::string(1, command.letter) + std::to_string(face));
        if (!seen) return seen.error();
        if (seen->face == face) {
            auto& faces = command.accepted_faces;
            // Inserted in place to keep the list ascending: 110 added to 100 and 120 gives 100,
            // 110, 120.
            faces.insert(std::lower_bound(faces.begin(), faces.end(), face), face);
        }
        // Cleared whether the face was taken or refused, since either way the question is
        // answered.
        command.untried_face.reset();
    }
    return {};
}

// A line looks like "'a' reads a window and acts at the first set-up, first occurrence only". The
// line for the comment markers is added last, even when there are none.
std::vector<std::string> describe_language(const ParameterLanguage& language) {
    std::vector<std::string> lines;
    for (const CommandLetter& command : language.commands) {
        std::string line(1, '\'');
        line.append(1, command.letter)
            .append("' reads ")
            .append(reads_words(command.reads))
            .append(" and acts ")
            .append(acts_words(command.acts));
        line += command.every_occurrence ? ", every occurrence" : ", first occurrence only";
        lines.push_back(std::move(line));
    }
    std::string markers = "comment markers:";
    for (char c : language.comment_markers) markers += " '" + std::string(1, c) + "'";
    lines.push_back(markers);
    return lines;
}

}  // namespace host::explain
