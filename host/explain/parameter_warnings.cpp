/*
 * Finds probable mistakes in a parameter string by comparing the given run with further runs of
 * the gauge, in which one command stands alone or a part of the string is swapped. Command letters
 * before the first comment marker are collected first, each with its lone run, and then checked by
 * what they read; scans of the whole string follow. The checks rely on the occurrences and marker
 * position found in that first step. A warning that covers other letters marks them as folded, so
 * that they are passed over later.
 */
#include "explain/parameter_warnings.h"

#include <algorithm>
#include <set>

#include "explain/argument_text.h"
#include "explain/observation.h"
#include "vocabulary/help_ids.h"
#include "vocabulary/window_idents.h"

namespace host::explain {
namespace {

using Reads = CommandLetter::Reads;
using Acts = CommandLetter::Acts;

std::string quoted(std::string_view text) {
    // Appended piece by piece: GCC 12 sees a false overlap in "'" + text + "'".
    std::string q(1, '\'');
    q.append(text);
    q += '\'';
    return q;
}

std::string tooltip_words(uint32_t tooltip) {
    return tooltip == vocabulary::kNoHelpId ? "no tooltip" : vocabulary::help_id_label(tooltip);
}

// "100 to 300 in steps of 10", or the numbers one by one.
std::string faces_words(std::vector<uint32_t> faces) {
    // check_face adds the gauge's own face at the end, which can be out of order or already
    // listed. Sorting also keeps the unsigned differences below from wrapping.
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    // Two numbers always have an even step, so a range needs three: 100, 110, 120 becomes "100 to
    // 120 in steps of 10", while 100, 110 is listed as it is.
    if (faces.size() >= 3) {
        const uint32_t step = faces[1] - faces[0];
        bool even = true;
        for (size_t i = 1; i < faces.size(); ++i) even = even && faces[i] - faces[i - 1] == step;
        if (even)
            return std::to_string(faces.front()) + " to " + std::to_string(faces.back()) +
                   " in steps of " + std::to_string(step);
    }
    std::string words;
    for (uint32_t face : faces) words += (words.empty() ? "" : ", ") + std::to_string(face);
    return words;
}

// One command letter of the string, before any comment marker.
struct Occurrence {
    size_t column = 0;
    const CommandLetter* command = nullptr;
    ArgumentText argument;
    bool first = true;  // the first occurrence of its letter
    Observation alone;  // the gauge with this command and its argument only

    // A letter with no argument still covers its own column, so the span is never empty.
    size_t end() const { return std::max(argument.end, column + 1); }
};

// Keeps references to the module, header, language, run and string, which must outlive it. The
// lists it fills are not cleared, so a new finder is made for each string.
class WarningFinder {
  public:
    WarningFinder(const LoadedModule& module, const GaugeHeaderRecord& header,
                  const ParameterLanguage& language, const GaugeRun& run, const std::string& s)
        : module_(module), header_(header), language_(language), run_(run), s_(s) {}

    Result<std::vector<Warning>> find();

  private:
    // Every call runs the gauge again with two set-ups and a click, and a failure to run is passed
    // up through find().
    Result<Observation> observe_string(std::string text) {
        return observe(module_, header_, std::move(text));
    }
    void warn(size_t column, size_t end, std::string message,
              std::optional<std::string> replacement = std::nullopt) {
        // `end` is exclusive and the length is at least 1: column 4 with end 9 gives 5, column 4
        // with end 4 gives 1.
        warnings_.push_back({column, std::max<size_t>(end, column + 1) - column, std::move(message),
                             std::move(replacement)});
    }
    std::string text(size_t begin, size_t end) const { return s_.substr(begin, end - begin); }
    std::string text(const Occurrence& o) const { return text(o.column, o.end()); }

    Status find_occurrences();
    void end_at_name(Occurrence& o) const;
    std::string fold(size_t begin, size_t end, const Occurrence& o, bool with_o);
    bool check_prose(const Occurrence& o);
    void check_window(const Occurrence& o);
    void check_window_name(const Occurrence& o, int32_t window);
    Status check_tooltip(const Occurrence& o);
    void check_tooltip_value(const Occurrence& o);
    Status check_skipped_tooltip(const Occurrence& o);
    void check_face(const Occurrence& o);
    void check_count(const Occurrence& o);
    void check_after_marker();
    void check_upper_case();
    void check_click_does_nothing();
    std::string markers_words() const;

    const LoadedModule& module_;
    const GaugeHeaderRecord& header_;
    const ParameterLanguage& language_;
    const GaugeRun& run_;
    const std::string& s_;
    // Stays npos when the string has no marker; taking the smaller of it and the string's size
    // then covers the whole string.
    size_t marker_ = std::string::npos;  // the first comment marker
    std::vector<Occurrence> occurrences_;
    // Occurrences that another warning's text covers: their own warnings
    // would only repeat it.
    std::vector<bool> folded_;
    std::vector<Warning> warnings_;
};

Status WarningFinder::find_occurrences() {
    for (size_t i = 0; i < s_.size(); ++i) {
        if (language_.is_comment_marker(s_[i])) {
            marker_ = i;
            break;
        }
    }
    std::set<char> seen;
    // Moves on by one character, not past the argument, so a command letter inside an argument is
    // an occurrence of its own. In a misspelt name such letters are later folded into the name's
    // warning.
    for (size_t i = 0; i < std::min(marker_, s_.size()); ++i) {
        const CommandLetter* command = language_.command(s_[i]);
        if (!command) continue;
        Occurrence o;
        o.column = i;
        o.command = command;
        o.argument = argument_at(s_, i + 1);
        o.first = seen.insert(s_[i]).second;
        // Run with the argument as first cut, because end_at_name needs the result to learn which
        // name the module recognised.
        auto alone = observe_string(text(o));
        if (!alone) return alone.error();
        o.alone = *alone;
        end_at_name(o);
        occurrences_.push_back(std::move(o));
    }
    folded_.assign(occurrences_.size(), false);
    return {};
}

// A name the module read as what it names ends the argument there: in
// "oGPS_PANELT225" the 'T' after the name is not part of it.
void WarningFinder::end_at_name(Occurrence& o) const {
    ArgumentText& arg = o.argument;
    if (!arg.word || !is_upper(s_[arg.word_begin])) return;
    // The name must really stand in the string; otherwise the argument keeps its end. In
    // "oGPS_PANELT225" the word begins at column 1 and GPS_PANEL has 9 characters, so the end
    // becomes 10 and the 'T' at column 10 falls outside.
    auto ends_at = [&](std::string_view name) {
        if (s_.compare(arg.word_begin, name.size(), name) == 0)
            arg.end = std::min(arg.end, arg.word_begin + name.size());
    };
    if (o.command->reads == Reads::window && o.command->event != 0) {
        // A command that acts at every set-up also shows in the first one, so only click commands
        // need the other list.
        const auto& calls = o.command->acts == Acts::click ? o.alone.click : o.alone.first_setup;
        if (const HostCall* call = first_event(calls, o.command->event)) {
            if (auto name = vocabulary::window_ident_name(int32_t(value_of(*call)))) ends_at(*name);
        }
    } else if (o.command->reads == Reads::tooltip) {
        if (const auto* help = vocabulary::find_help_id(o.alone.tooltip);
            help && !help->name.empty())
            ends_at(help->name);
    }
}

// Folds the other occurrences in [begin, end) into o's warning; their
// letters in words: "'p' and 'a'" (o's own first when with_o).
std::string WarningFinder::fold(size_t begin, size_t end, const Occurrence& o, bool with_o) {
    std::string letters;
    if (with_o) letters += s_[o.column];
    for (size_t k = 0; k < occurrences_.size(); ++k) {
        const Occurrence& inner = occurrences_[k];
        // Compares addresses, so `o` must be the element inside occurrences_ and not a copy; a
        // copy would fold the occurrence into itself.
        if (&inner == &o || inner.column < begin || inner.column >= end) continue;
        // Marked even when the letter is already in the list: a letter found twice is named once,
        // but both occurrences are silenced.
        folded_[k] = true;
        if (letters.find(s_[inner.column]) == std::string::npos) letters += s_[inner.column];
    }
    std::string words;
    for (size_t i = 0; i < letters.size(); ++i) {
        // Three letters p, a and t come out as "'p', 'a' and 't'".
        if (i > 0) words += i + 1 == letters.size() ? " and " : ", ";
        words += quoted(std::string(1, letters[i]));
    }
    return words;
}

// A command letter inside ordinary lower-case words ("notes only"): the
// module reads it, and the text after it, as a command all the same.
bool WarningFinder::check_prose(const Occurrence& o) {
    const ArgumentText& arg = o.argument;
    // Either sign is enough: a lower-case letter right before the command, or a lower-case word
    // right after it. Returning false leaves the occurrence to the check for what it reads.
    const bool after_letter = o.column > 0 && is_lower(s_[o.column - 1]);
    bool lower_word = arg.word && arg.space() == 0 && is_lower(s_[arg.word_begin]);
    if (lower_word) {
        const std::string word = text(arg.word_begin, arg.end);
        // Without this, a window or tooltip name typed in lower case would be reported as notes
        // and its suggestion lost. It clears only the second sign; a letter before the command
        // still makes it prose.
        if (suggestion(word, window_names()) || suggestion(word, tooltip_names()))
            lower_word = false;  // a name in the wrong case, told as such
    }
    if (!after_letter && !lower_word) return false;
    // Widened both ways to the whole lower-case word, then on to the end of the argument if that
    // lies further. With 'o' a command in "notes only", the first word gives begin 0 and end at
    // least 5, though the letter is at column 1.
    size_t begin = o.column, end = o.column + 1;
    while (begin > 0 && is_lower(s_[begin - 1])) --begin;
    while (end < s_.size() && is_lower(s_[end])) ++end;
    end = std::max(end, o.end());
    const std::string letters = fold(begin, end, o, true);
    // fold puts " and " before the last of several letters, so its presence tells plural from
    // singular.
    const bool several = letters.find(" and ") != std::string::npos;
    std::string message = quoted(text(begin, end)) + " is not free text: " + letters + " in it " +
                          (several ? "are commands" : "is a command");
    const CommandLetter& command = *o.command;
    if (command.reads == Reads::window && command.event != 0) {
        const auto& calls = command.acts == Acts::click ? o.alone.click : o.alone.first_setup;
        // Shows the consequence where there is one to show; if the lone run sent no such event,
        // the message goes without it.
        if (const HostCall* call = first_event(calls, command.event))
            message.append("; the ")
                .append(quoted(std::string(1, s_[o.column])))
                .append(" reads ")
                .append(quoted(text(arg.begin, arg.end)))
                .append(" as window ")
                .append(window_words(int32_t(value_of(*call))));
    }
    if (!language_.comment_markers.empty())
        message += "; write notes after a comment marker (" + markers_words() + ")";
    warn(begin, end, std::move(message));
    return true;
}

void WarningFinder::check_window(const Occurrence& o) {
    const CommandLetter& command = *o.command;
    const std::vector<HostCall>& calls =
        command.acts == Acts::click ? o.alone.click : o.alone.first_setup;
    const HostCall* call = command.event != 0 ? first_event(calls, command.event) : nullptr;
    // The command is known to send this event, yet its lone run did not, so the argument gave it
    // no window. A command with event 0 calls another service instead, and gets neither this
    // warning nor the name check.
    if (command.event != 0 && !call) {
        warn(o.column, o.end(),
             quoted(text(o)) + " reads no window" +
                 (o.argument.end == o.argument.begin ? " (nothing follows the letter)" : "") +
                 ": it does nothing");
        return;
    }
    if (call) check_window_name(o, int32_t(value_of(*call)));
}

// A word read as window 0, the main panel, where the designer wrote a name.
void WarningFinder::check_window_name(const Occurrence& o, int32_t window) {
    // Any other window means the module understood the word, and a plain number 0 is a request for
    // the main panel; only a word that ended up as window 0 is suspect.
    if (window != vocabulary::kMainPanel || !o.argument.word) return;
    const ArgumentText& arg = o.argument;
    const std::string word = text(arg.word_begin, arg.end);
    const std::string read_as = "window 0 (MAIN_PANEL)";
    // The name of window 0 itself, with anything after it.
    for (const auto& entry : vocabulary::window_ident_names()) {
        if (entry.ident == vocabulary::kMainPanel && arg.space() == 0 &&
            s_.compare(arg.word_begin, entry.name.size(), entry.name) == 0)
            return;
    }
    // The word is a real name, but blanks stand before it. The warning starts at arg.begin, so the
    // blanks are part of what the replacement takes away: in "o GPS_PANEL" both the space and the
    // name become GPS_PANEL.
    if (vocabulary::window_ident(word) && arg.space() > 0) {
        warn(arg.begin, arg.end,
             "the space before " + word + " hides the name: the module reads " + read_as +
                 "; write the name right after '" + std::string(1, s_[o.column]) + "'",
             word);
        return;
    }
    const auto meant = suggestion(word, window_names());
    std::string message = quoted(word) + " is not a window name" + why_not_a_name(word, meant) +
                          ": the module reads it as " + read_as;
    if (meant) message += "; did you mean " + std::string(*meant) + "?";
    // Letters inside the misspelt name that are commands still act, so they are told here once and
    // folded, in place of a puzzling warning for each.
    if (const std::string inner = fold(arg.word_begin, arg.end, o, false); !inner.empty())
        message += " (" + inner + " in it act as commands too)";
    // Separate from `meant`: the message may suggest a name while no replacement is offered,
    // because that takes a result from clear_suggestion.
    const auto fix = clear_suggestion(word, window_names());
    warn(arg.word_begin, arg.end, std::move(message),
         fix ? std::optional(std::string(*fix)) : std::nullopt);
}

Status WarningFinder::check_tooltip(const Occurrence& o) {
    if (!o.first) return {};
    // Judged by the lone run, so other commands in the string cannot disguise an argument that
    // reads as no tooltip. Whether the command acts in the full string is asked next in either
    // case.
    if (o.alone.tooltip == vocabulary::kNoHelpId) check_tooltip_value(o);
    return check_skipped_tooltip(o);
}

// An argument read as no tooltip.
void WarningFinder::check_tooltip_value(const Occurrence& o) {
    const ArgumentText& arg = o.argument;
    std::string loses;
    // Uses the full run, because the loss is real only if the whole string leaves the button
    // without a tooltip it was built with.
    if (run_.tooltip() == vocabulary::kNoHelpId && run_.tooltip_as_built != vocabulary::kNoHelpId)
        loses = ", so the button loses its tooltip " + tooltip_words(run_.tooltip_as_built);
    if (arg.word) {
        const std::string word = text(arg.word_begin, arg.end);
        if (vocabulary::help_id(word) && arg.space() > 0) {
            warn(
                arg.begin, arg.end,
                "the space before " + word + " hides the name: the module reads no tooltip" + loses,
                word);
            return;
        }
        const auto meant = suggestion(word, tooltip_names());
        std::string message = quoted(word) + " is not a tooltip name" +
                              why_not_a_name(word, meant) + ": the module reads no tooltip" + loses;
        if (meant) message += "; did you mean " + std::string(*meant) + "?";
        const auto fix = clear_suggestion(word, tooltip_names());
        warn(arg.word_begin, arg.end, std::move(message),
             fix ? std::optional(std::string(*fix)) : std::nullopt);
    } else if (arg.number) {
        const std::string number = text(arg.word_begin, arg.end);
        warn(arg.word_begin, arg.end,
             number + " is below " + std::to_string(vocabulary::kFirstHelpId) +
                 ", the first tooltip number: the module reads no tooltip" + loses);
    } else {
        warn(o.column, o.end(),
             quoted(text(o)) + " with nothing after it reads no tooltip" + loses);
    }
}

// A tooltip command that the rest of the string keeps from acting: with a
// tooltip number in place of its argument, the string still does not show
// that tooltip.
Status WarningFinder::check_skipped_tooltip(const Occurrence& o) {
    // The probe differs from both the built-in tooltip and the one the argument sets, so neither
    // can be mistaken for it. The loop runs on to the last fitting entry; 0 means there was none
    // and the check is given up.
    uint32_t probe = 0;
    for (const auto& entry : vocabulary::help_ids())
        if (entry.id != run_.tooltip_as_built && entry.id != o.alone.tooltip) probe = entry.id;
    if (probe == 0) return {};
    const std::string letter(1, s_[o.column]);
    auto alone = observe_string(letter + std::to_string(probe));
    if (!alone) return alone.error();
    if (alone->tooltip != probe) return {};  // it takes no such number: nothing to learn
    // Keeps the letter at `column` and replaces the text from the next character up to `end`:
    // "x7y" with column 0, end 2 and probe 5 becomes "x5y".
    auto with_probe = [&](const std::string& s, size_t column, size_t end) {
        return s.substr(0, column + 1) + std::to_string(probe) + s.substr(end);
    };
    auto in_string = observe_string(with_probe(s_, o.column, o.argument.end));
    if (!in_string) return in_string.error();
    // The command acts in its place in the string, so whatever its own argument does is not the
    // work of its surroundings.
    if (in_string->tooltip == probe) return {};

    std::string message = "this " + quoted(letter) + " has no effect in this string";
    for (const Occurrence& face : occurrences_) {
        if (face.command->reads != Reads::face || !face.first) continue;
        // A face that changed in the lone run was accepted and is no suspect.
        if (face.alone.face != run_.face_as_built) continue;  // not refused
        // Without the refused face, does the tooltip act?
        std::string without = s_;
        without.erase(face.column, face.end() - face.column);
        // Erasing text before the command moves it left: a face of 4 characters at column 2 moves
        // a command at column 9 to column 5. A face after the command moves nothing.
        const size_t shift = face.column < o.column ? face.end() - face.column : 0;
        auto test = observe_string(with_probe(without, o.column - shift, o.argument.end - shift));
        if (!test) return test.error();
        if (test->tooltip == probe)
            message += ": the refused " + quoted(text(face)) + " makes the module skip it";
        // One refused face is tried at most. If removing it does not help, the message keeps its
        // general form and names no cause.
        break;
    }
    if (o.alone.tooltip != vocabulary::kNoHelpId)
        message += "; alone it would set the tooltip to " + tooltip_words(o.alone.tooltip);
    warn(o.column, o.end(), std::move(message));
    return {};
}

void WarningFinder::check_face(const Occurrence& o) {
    // A refused face shows as no change from the face as built, which is why the comparison is
    // with that face and not with the argument.
    if (!o.first || o.alone.face != run_.face_as_built) return;
    const ArgumentText& arg = o.argument;
    // Asking for the face the gauge already has also changes nothing, but it is no refusal: a
    // gauge built with face 100 and given 100 gets no warning.
    if (arg.number && std::to_string(run_.face_as_built) == text(arg.word_begin, arg.end)) return;
    std::vector<uint32_t> faces = o.command->accepted_faces;
    // The built-in face is shown without any command, so it belongs in the list even when the
    // probe could not try it.
    faces.push_back(run_.face_as_built);
    const std::string asked = arg.number ? "face " + text(arg.word_begin, arg.end)
                                         : quoted(text(o)) + " with no face number";
    warn(o.column, o.end(),
         asked + " is refused (the faces it takes: " + faces_words(faces) +
             "): the button keeps face " + std::to_string(run_.face_as_built));
}

void WarningFinder::check_count(const Occurrence& o) {
    // Two conditions must hold: the command alone exceeds the call budget, and a click of the full
    // run does so too. The text comes from the first such click, and a budget exceeded only in
    // set-ups gives no warning.
    if (!o.first || !o.alone.over_budget) return;
    for (const Phase& click : run_.clicks) {
        if (!click.over_budget) continue;
        warn(o.column, o.end(), quoted(text(o)) + " sends " + *click.over_budget);
        return;
    }
}

// Commands written after the first comment marker, which the module never
// reads: a command letter at the start of a word, followed by what looks
// like its argument (a number or an upper-case name). Plain notes ("three
// steps down") are left alone.
void WarningFinder::check_after_marker() {
    if (marker_ == std::string::npos) return;
    for (size_t j = marker_ + 1; j < s_.size(); ++j) {
        // Looking back one character is within the string, since j starts after the marker. A
        // letter before the command means the middle of a word, where notes are full of command
        // letters.
        if (!language_.command(s_[j]) || is_letter(s_[j - 1])) continue;
        const ArgumentText arg = argument_at(s_, j + 1);
        // The argument must touch the letter; a blank between them looks more like a note than a
        // command.
        if (arg.word_begin != arg.begin) continue;
        if (!arg.number && !(arg.word && is_upper(s_[arg.word_begin]))) continue;
        warn(j, arg.end,
             quoted(text(j, arg.end)) + " comes after the comment marker " +
                 quoted(std::string(1, s_[marker_])) + " and is ignored");
    }
}

// Upper-case letters whose lower case is a command, outside the text that
// the commands read.
void WarningFinder::check_upper_case() {
    for (size_t j = 0; j < std::min(marker_, s_.size()); ++j) {
        const char c = s_[j];
        // An upper-case letter that is a command itself is left alone, and so is one whose lower
        // case means nothing to this module.
        if (!is_upper(c) || language_.command(c) || !language_.command(lower(c))) continue;
        // Upper-case letters in a name are what a command reads: the 'P' in "oGPS_PANEL" is not a
        // mistaken 'p'. Since end_at_name cut the argument, the 'T' in "oGPS_PANELT225" counts as
        // outside, and if 't' is a command the suggested text is "t225".
        const bool inside =
            std::any_of(occurrences_.begin(), occurrences_.end(),
                        [&](const Occurrence& o) { return j > o.column && j < o.end(); });
        if (inside) continue;
        const ArgumentText arg = argument_at(s_, j + 1);
        warn(j, arg.end,
             quoted(std::string(1, c)) +
                 " is not a command (commands are lower case): did you mean " +
                 quoted(std::string(1, lower(c))) + "?",
             std::string(1, lower(c)) + text(j + 1, arg.end));
    }
}

void WarningFinder::check_click_does_nothing() {
    // If a click without parameters sends nothing either, the string has taken nothing away and
    // there is nothing to report.
    if (!run_.has_click_fn || s_.empty() || language_.default_click.empty()) return;
    // A click ended by the budget counts as doing something, even if no calls were kept for it.
    for (const Phase& click : run_.clicks)
        if (!click.calls.empty() || click.over_budget) return;
    warn(0, s_.size(),
         "nothing in this string acts on a click: a click does nothing (with no parameters it "
         "would " +
             calls_in_words(language_.default_click) + ")");
}

std::string WarningFinder::markers_words() const {
    std::string words;
    for (char c : language_.comment_markers) {
        if (!words.empty()) words += ' ';
        words += c;
    }
    return words;
}

Result<std::vector<Warning>> WarningFinder::find() {
    if (auto s = find_occurrences(); !s) return s;
    for (size_t k = 0; k < occurrences_.size(); ++k) {
        const Occurrence& o = occurrences_[k];
        // Folded occurrences come first, as an earlier warning already covers them. Prose is
        // tested before repetition, so a second 'o' inside a note is explained as part of the word
        // and not as a repeated command.
        if (folded_[k] || check_prose(o)) continue;
        if (!o.first && !o.command->every_occurrence) {
            warn(o.column, o.end(),
                 "only the first " + quoted(std::string(1, s_[o.column])) +
                     " counts: this one is ignored");
            continue;
        }
        switch (o.command->reads) {
            case Reads::window:
                check_window(o);
                break;
            case Reads::tooltip:
                // A failed experiment ends the search with its error, and the warnings found so
                // far are dropped.
                if (auto s = check_tooltip(o); !s) return s;
                break;
            case Reads::face:
                check_face(o);
                break;
            case Reads::count:
                check_count(o);
                break;
            case Reads::other:
                break;
        }
    }
    // These do not depend on there being any occurrence, so a string with only upper-case letters
    // or only a comment is still looked at.
    check_after_marker();
    check_upper_case();
    check_click_does_nothing();
    // The scans above add their warnings out of column order. Stable, so that warnings at the same
    // column stay in the order found: one about a command at column 0 comes before the one that a
    // click does nothing.
    std::stable_sort(warnings_.begin(), warnings_.end(),
                     [](const Warning& a, const Warning& b) { return a.column < b.column; });
    return warnings_;
}

}  // namespace

Result<std::vector<Warning>> find_warnings(const LoadedModule& module,
                                           const GaugeHeaderRecord& header,
                                           const ParameterLanguage* language, const GaugeRun& run,
                                           const std::string& parameters) {
    // A null language stands for a gauge that runs no code, so there are no commands to check and
    // the whole string is covered by one warning. An empty string has nothing to be ignored and
    // gets none.
    if (!language) {
        if (parameters.empty()) return std::vector<Warning>{};
        return std::vector<Warning>{
            {0, parameters.size(), header.gauge_name + " runs no code: it ignores its parameters"}};
    }
    // The finder lives just for this expression, and the references it holds are to the caller's
    // objects; the warnings are returned by value.
    return WarningFinder(module, header, *language, run, parameters).find();
}

}  // namespace host::explain
