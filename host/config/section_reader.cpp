/*
 * Walks the config's lines once, top to bottom, and files what it reads under the section each
 * line stands in: windows, titles, cockpits, views or the alias. A header closes the section
 * before it and sets the context, which decides the function that takes the key lines after it.
 * Two maps of names already met, one for the file and one for the current section, let the first
 * of a repeated name win. Rename fixes wait until the section or the file is read whole, when it
 * is known whether the new name is free.
 */
#include "config/section_reader.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/finding_collector.h"
#include "config/finding_kinds.h"
#include "config/gauge_line.h"
#include "config/ini_line.h"
#include "config/panel_sections.h"
#include "config/panel_structures.h"
#include "config/text_columns.h"
#include "config/value_fields.h"
#include "config/window_keys.h"
#include "core/ascii_case.h"
#include "core/nearest_name.h"

namespace host::panel {
namespace {

// One object reads one file: the maps, the context and the pending renames carry over from line to
// line and are not reset by read(), so a second call would report every repeat-checked section as
// repeated. It keeps references to the config and the collector, and line_ is a view, so
// config.lines must not change while it runs.
class SectionReader {
  public:
    SectionReader(PanelConfig& config, FindingCollector& findings)
        : config_(config), findings_(findings) {}

    void read() {
        for (std::size_t i = 0; i < config_.lines.size(); ++i) {
            // The number and the text are set before the line is sorted, since at() and the key
            // functions take the current line from these two members.
            line_number_ = int(i) + 1;
            line_ = config_.lines[i];
            IniLine ini = read_ini_line(line_);
            switch (ini.kind) {
                case IniLine::Kind::blank:
                case IniLine::Kind::comment:
                    break;
                case IniLine::Kind::section:
                    section(ini);
                    break;
                case IniLine::Kind::key:
                    key(ini);
                    break;
                case IniLine::Kind::unreadable:
                    // Sections of other parts of the simulator may hold
                    // lines of their own.
                    if (context_ != Context::ignored && context_ != Context::cockpit &&
                        context_ != Context::views)
                        findings_.warning(at(ini.start), kinds::kLineUnreadable,
                                          "this line is neither a [section], a key=value line nor "
                                          "a // comment, so the simulator ignores it");
                    break;
            }
        }
        // A section is otherwise closed by the next header, and the last one has none. Without
        // this call its key renames would get no fix.
        end_of_section();
        attach_section_renames();
    }

  private:
    // What the key lines now belong to. "none" holds until the first header and draws a warning
    // for a key, while "ignored" drops keys silently. "cockpit" and "views" lie between: some of
    // their keys are read, the others pass without a finding.
    enum class Context { none, window_titles, window, fltsim, cockpit, views, ignored };

    // A fix that renames a key or a section, attached once the section or
    // the file is read whole, and only when no key or section of the new
    // name is there: it would be read twice.
    struct PendingRename {
        // The finding's index in the collector, taken right after it was added. It stays right
        // only while findings are appended and not removed or reordered before the fix is
        // attached.
        std::size_t finding;
        std::string to;  // lower case
        Fix fix;
    };

    SourcePos at(std::size_t offset) const { return {line_number_, column_of(line_, offset)}; }

    // Handles a header in a fixed order: report a missing bracket, close the old section, reset
    // the state for the new one, then choose the context by the kind of name. Findings about the
    // header itself are added after the old section is closed.
    void section(const IniLine& ini) {
        SourcePos where = at(ini.section_offset);
        std::string written = "[" + std::string(ini.section) + "]";
        // The one fix: the "]", after the name as the reader takes it.
        if (!ini.section_closed)
            findings_
                .error(where, kinds::kSectionUnclosed,
                       "'[" + std::string(ini.section) + "' has no closing ']'")
                .fix = Fix{{RenameSection{std::string(ini.section), std::string(ini.section)}}};
        SectionName name = classify_section(ini.section);
        SectionHeader header{{std::string(ini.section), where}, SectionKind::unknown, false};
        // Must come before keys_seen_ is cleared, because the pending key renames are tested
        // against the names of the section that ends here.
        end_of_section();
        section_written_ = written;
        section_name_ = std::string(ini.section);
        keys_seen_.clear();
        // The default for each branch below that sets no other context: repeated, painting,
        // skipped, misnumbered and unknown sections. Their key lines then pass without findings.
        context_ = Context::ignored;

        using Kind = SectionName::Kind;
        if (name.kind == Kind::window || name.kind == Kind::window_titles ||
            name.kind == Kind::fltsim) {
            header.kind = name.kind == Kind::window          ? SectionKind::window
                          : name.kind == Kind::window_titles ? SectionKind::window_titles
                                                             : SectionKind::fltsim;
            auto [first, inserted] =
                sections_seen_.emplace(ascii_lowercase(ini.section), line_number_);
            if (!inserted) {
                header.repeated = true;
                findings_.error(where, kinds::kSectionRepeated,
                                written +
                                    " appears a second time; the simulator reads only the "
                                    "first, on line " +
                                    std::to_string(first->second));
            } else if (name.kind == Kind::window) {
                PanelWindow window;
                window.number = name.window;
                window.section = header.name;
                // window_key() writes to the last window in this list, so the window must be added
                // before the context is set to "window".
                config_.windows.push_back(std::move(window));
                context_ = Context::window;
            } else {
                context_ =
                    name.kind == Kind::window_titles ? Context::window_titles : Context::fltsim;
            }
        } else if (name.kind == Kind::virtual_cockpit) {
            header.kind = SectionKind::virtual_cockpit;
            // Cockpits are not entered in sections_seen_: a header whose name came before adds
            // another entry and draws no finding.
            config_.cockpits.push_back({name.window, header.name, {}});
            context_ = Context::cockpit;
        } else if (name.kind == Kind::painting) {
            header.kind = SectionKind::painting;
        } else if (name.kind == Kind::views) {
            header.kind = SectionKind::views;
            context_ = Context::views;
        } else if (name.kind == Kind::skipped) {
            header.kind = SectionKind::skipped;
        } else if (name.kind == Kind::misnumbered_window) {
            // The warning must be the newest finding when rename_section_later() is called, which
            // takes the last index for its own.
            findings_.warning(where, kinds::kWindowMisnumbered,
                              written +
                                  " is never read: window sections are numbered with two "
                                  "digits, [Window00] to [Window63]");
            if (auto two_digits = two_digit_window_name(ini.section))
                rename_section_later(ini.section, *two_digits);
        } else if (auto nearest = nearest_section_name(ini.section)) {
            findings_.warning(where, kinds::kSectionUnknown,
                              written + " is not a section the simulator reads; did you mean [" +
                                  nearest->name + "]?");
            // The message names the nearest section even when others are about as near; the edit
            // is offered only when the choice is clear.
            if (nearest->clear) rename_section_later(ini.section, nearest->name);
        } else {
            findings_.note(where, kinds::kSectionUnknown,
                           written + " is not a section of a 2-D panel; it is skipped");
        }
        // Recorded whatever its kind, repeated and unknown headers included, because
        // attach_section_renames() looks here for names already taken.
        config_.sections.push_back(std::move(header));
    }

    void key(const IniLine& ini) {
        if (context_ == Context::ignored) return;
        if (context_ == Context::none) {
            findings_.warning(at(ini.key_offset), kinds::kKeyOutsideSection,
                              "'" + std::string(ini.key) +
                                  "' stands before any section, so the simulator never reads it");
            return;
        }
        // The key is kept twice: as written, for messages and fixes, and in lower case, for
        // lookups and the repeat check. This makes "Visible" and "visible" the same key.
        KeyLine key_line;
        key_line.key = {std::string(ini.key), at(ini.key_offset)};
        key_line.name = ascii_lowercase(ini.key);
        key_line.value = {std::string(ini.value), at(ini.value_offset)};
        key_line.whole_value = std::string(ini.whole_value);
        if (ini.comment_offset) key_line.comment_at = at(*ini.comment_offset);

        switch (context_) {
            case Context::window:
                window_key(ini, key_line);
                break;
            case Context::window_titles:
                title_key(ini, key_line);
                break;
            case Context::fltsim:
                fltsim_key(key_line);
                break;
            case Context::cockpit:
                cockpit_key(ini, key_line);
                break;
            case Context::views:
                views_key(ini, key_line);
                break;
            default:
                break;
        }
    }

    // False, with a finding, when the key came earlier in this section: the
    // simulator's INI reader returns the first.
    bool first_time(const KeyLine& key_line) {
        auto [first, inserted] = keys_seen_.emplace(key_line.name, line_number_);
        if (inserted) return true;
        findings_.error(key_line.key.at, kinds::kKeyRepeated,
                        "'" + key_line.key.text + "' is set a second time in " + section_written_ +
                            "; the simulator reads only the first, on line " +
                            std::to_string(first->second));
        return false;
    }

    // A key near a known one is probably that one misspelt, which the
    // simulator ignores; any other the tool does not know, and it says
    // that it takes the simulator to ignore it. Only the misspelling has a
    // fix: the name meant, when it is clearly the nearest.
    void unknown_key(const KeyLine& key_line, std::optional<NearestName> nearest) {
        // The reference is filled in before another finding is added. The span covers the key as
        // written and the subject is its lower-case name.
        Finding& finding =
            nearest
                ? findings_.warning(
                      key_line.key.at, kinds::kKeyUnknown,
                      "'" + key_line.key.text + "' is not a key of " + section_written_ +
                          ", so the simulator ignores it; did you mean '" + nearest->name + "'?")
                : findings_.note(key_line.key.at, kinds::kKeyUnknown,
                                 "'" + key_line.key.text + "' is not a key the tool knows in " +
                                     section_written_ +
                                     "; it assumes that the simulator ignores it");
        finding.span = character_count(key_line.key.text);
        finding.subject = key_line.name;
        // Relies on the finding above still being the last one added. Unknown keys are not entered
        // in keys_seen_, so one that occurs twice gets this finding twice and not a repeat error.
        if (nearest && nearest->clear) rename_key_later(key_line, nearest->name);
    }

    void rename_key_later(const KeyLine& key_line, const std::string& to) {
        // Call right after adding the finding the fix belongs to, since count() - 1 is read as its
        // index. The lower-case name is for comparing; the fix itself writes the name in the case
        // given.
        renames_.push_back({findings_.count() - 1, ascii_lowercase(to),
                            Fix{{RenameKey{section_name_, key_line.key.text, to}}}});
    }

    void rename_section_later(std::string_view section, const std::string& to) {
        // Follows the same rule as the key renames: the finding must have just been added. These
        // are kept across sections, because a later header may still take the name.
        section_renames_.push_back({findings_.count() - 1, ascii_lowercase(to),
                                    Fix{{RenameSection{std::string(section), to}}}});
    }

    // The key renames of the section just read: each where no key of its
    // new name is in the section, and no earlier rename takes that name.
    void end_of_section() {
        // One emplace both tests the name and reserves it, so of two keys to be renamed gauge03
        // only the first gets the fix. The line number 0 is a filler that reaches no message: the
        // map is cleared, or reading is over, before first_time() could look at it.
        for (const PendingRename& rename : renames_)
            if (keys_seen_.emplace(rename.to, 0).second)
                findings_.at(rename.finding).fix = rename.fix;
        renames_.clear();
    }

    void attach_section_renames() {
        // Collects the headers as written over the whole file. A section to be renamed Window01
        // gets no fix if [window01] stands anywhere, before or after it.
        std::set<std::string> names;
        for (const SectionHeader& header : config_.sections)
            names.insert(ascii_lowercase(header.name.text));
        for (const PendingRename& rename : section_renames_)
            if (names.insert(rename.to).second) findings_.at(rename.finding).fix = rename.fix;
    }

    void window_key(const IniLine& ini, const KeyLine& key_line) {
        PanelWindow& window = config_.windows.back();
        // Stored before the checks, so window.keys holds the repeated, misnumbered and unknown
        // lines of the section too.
        window.keys.push_back(key_line);
        // Gauge lines are tried first, as they are recognised by their pattern and not by the
        // table. The test is whether there is a number, so gauge00, number 0, passes.
        if (auto number = gauge_key_number(key_line.name)) {
            if (!first_time(key_line)) return;
            if (auto entry = read_gauge_line(line_, line_number_, ini, *number, findings_))
                window.gauges.push_back(std::move(*entry));
            return;
        }
        // Caught before the table and the nearest-name search, so that gauge1 is explained as a
        // numbering mistake and not as an unknown key.
        if (is_misnumbered_gauge_key(key_line.name)) {
            findings_.warning(key_line.key.at, kinds::kGaugeMisnumbered,
                              "'" + key_line.key.text +
                                  "' is never read: gauge lines are numbered with two digits, "
                                  "gauge00 to gauge99");
            if (auto two_digits = two_digit_gauge_key(key_line.key.text))
                rename_key_later(key_line, *two_digits);
            return;
        }
        // The row found brings its own reading function. A repeat is reported by first_time() and
        // leaves the value from the first line in place.
        if (const WindowKey* known = find_window_key(key_line.name)) {
            if (first_time(key_line))
                read_window_key(*known, line_, line_number_, ini, key_line, window, findings_);
            return;
        }
        unknown_key(key_line, nearest_window_key(key_line.name));
    }

    static std::optional<NearestName> nearest_window_key(const std::string& name) {
        std::vector<std::string> names;
        // The candidates are the table's names plus, for a name ending in two digits, one gauge
        // key with those digits, so the list stays short and the suggestion keeps the number.
        for (const WindowKey& key : window_keys()) names.emplace_back(key.name);
        // A misspelt gauge line keeps its number: "guage03" -> "gauge03".
        if (name.size() >= 2 && std::isdigit(static_cast<unsigned char>(name[name.size() - 1])) &&
            std::isdigit(static_cast<unsigned char>(name[name.size() - 2])))
            names.push_back("gauge" + name.substr(name.size() - 2));
        return nearest_of(name, names);
    }

    // "gauge1" and "gauge007" with two digits; nothing for "gauge100".
    static std::optional<std::string> two_digit_gauge_key(std::string_view key) {
        // Expects a key that passed is_misnumbered_gauge_key(), so "gauge" is followed by at least
        // one digit. The prefix keeps its case: "Gauge7" becomes "Gauge07", and "gauge007" loses
        // one zero to become "gauge07".
        std::string_view digits = key.substr(5);
        while (digits.size() > 2 && digits.front() == '0') digits.remove_prefix(1);
        // More than two digits left after the leading zeros are gone means a number above 99,
        // which no two-digit key can hold.
        if (digits.size() > 2) return std::nullopt;
        return std::string(key.substr(0, 5)) + (digits.size() == 1 ? "0" : "") +
               std::string(digits);
    }

    void title_key(const IniLine& ini, const KeyLine& key_line) {
        // The key names the window and the value is its title. Whether a window of that number
        // exists is not checked here, as its section may come later.
        auto number = window_number(ini.key);
        if (!number) {
            unknown_key(key_line, nearest_title_key(ini.key));
            return;
        }
        if (!first_time(key_line)) return;
        config_.titles.push_back({*number, key_line.key, key_line.value});
    }

    void fltsim_key(const KeyLine& key_line) {
        if (key_line.name != "alias") {
            unknown_key(key_line, nearest_of(key_line.name, {"alias"}));
            return;
        }
        // An empty alias counts as the first one, so a filled alias= after it is reported as a
        // repeat and the config's alias stays unset.
        if (!first_time(key_line)) return;
        if (key_line.value.text.empty()) {
            findings_.warning(key_line.value.at, kinds::kAliasEmpty,
                              "alias= names no panel folder");
            return;
        }
        config_.alias = key_line.value;
    }

    // A virtual cockpit's gauge lines are read as a window's; its other
    // keys (texture=, pixel_size=, htmlgaugeNN=) are not the 2-D panel's.
    void cockpit_key(const IniLine& ini, const KeyLine& key_line) {
        auto number = gauge_key_number(key_line.name);
        // The order matters: first_time() is reached only for gauge lines, so other keys of a
        // cockpit may repeat without a finding.
        if (!number || !first_time(key_line)) return;
        if (auto entry = read_gauge_line(line_, line_number_, ini, *number, findings_))
            config_.cockpits.back().gauges.push_back(std::move(*entry));
    }

    // VIEW_FORWARD_WINDOWS=MAIN_PANEL,GPS_PANEL: the windows a view shows;
    // the other keys of [Views] are directions and the like.
    void views_key(const IniLine& ini, const KeyLine& key_line) {
        const std::string_view name = key_line.name;
        constexpr std::string_view kPrefix = "view_", kSuffix = "_windows";
        // The length test keeps the prefix and the suffix from sharing an underscore:
        // "view_windows" has 12 characters, matches both ends, and is refused because the two
        // together need 13.
        if (name.size() < kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
            !name.ends_with(kSuffix))
            return;
        ViewWindows view{key_line.key, {}};
        // Empty fields are skipped, so "MAIN_PANEL,,GPS_PANEL" gives two idents. A view whose
        // value is empty is still stored, with no idents.
        for (const Field& field : split_fields(line_, ini.value))
            if (!field.text.empty())
                view.idents.push_back({std::string(field.text), at(field.offset)});
        config_.views.push_back(std::move(view));
    }

    PanelConfig& config_;
    FindingCollector& findings_;
    int line_number_ = 0;
    // A view of the current line. Offsets in IniLine and in the fields count bytes from its start.
    std::string_view line_;
    Context context_ = Context::none;
    // The name with its brackets, for messages; section_name_ is the bare form that a key's fix
    // needs.
    std::string section_written_;
    std::string section_name_;                    // as written between the brackets
    std::vector<PendingRename> renames_;          // of the section being read
    std::vector<PendingRename> section_renames_;  // of the whole file
    std::map<std::string, int> sections_seen_;    // lower-case name -> line of the first
    std::map<std::string, int> keys_seen_;        // of the current section
};

}  // namespace

void read_sections(PanelConfig& config, FindingCollector& findings) {
    SectionReader(config, findings).read();
}

}  // namespace host::panel
