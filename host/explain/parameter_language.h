// The language of a gauge's parameter strings, as experiments with the
// gauge's own code find it: which characters are commands, what each one
// reads and when it acts, and which characters end the commands. Nothing
// here is written down in advance; it is what running the module showed,
// so that the warnings built on it say what this module does.
//
// The probe runs the gauge with strings made of one character and a probe
// argument ("225", a tooltip number, each bitmap the module carries): a
// character whose string makes the gauge do anything other than what most
// characters' strings make it do is a command. Then a character m before a
// known command that silences it is a comment marker.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "explain/host_call.h"
#include "image/pe_image.h"
#include "records/gauge_records.h"

namespace host::explain {

struct CommandLetter {
    enum class Reads {
        window,   // a panel window: its number comes back as an event's value
        tooltip,  // a help identifier: the tooltip the host reads changes
        face,     // a bitmap: the face the host reads changes
        count,    // how many times an event is sent
        other,    // something else changed
    };
    enum class Acts {
        first_setup,  // at the header's first set-up only
        every_setup,  // at each set-up
        click,        // at each click
    };

    char letter = 0;
    Reads reads = Reads::other;
    Acts acts = Acts::click;
    // Each occurrence in a string acts, not only the first.
    bool every_occurrence = false;
    // window and count: the event it sends (0: it calls another service).
    uint32_t event = 0;
    // face: the bitmaps it accepted, of those the module carries, ascending.
    std::vector<uint32_t> accepted_faces;
    // face: the probing gauge's own face, which it shows anyway, so that the
    // probe cannot tell whether the command takes it; another gauge that
    // runs the same code can (complete_faces).
    std::optional<uint32_t> untried_face;
};

struct ParameterLanguage {
    std::vector<CommandLetter> commands;  // in character order
    std::string comment_markers;          // in character order
    // What a click does when the gauge has no parameter string at all.
    std::vector<HostCall> default_click;

    const CommandLetter* command(char letter) const;
    bool is_comment_marker(char c) const;
};

// Probes the gauge's code (its service callback and click function).
// Takes about a few thousand short runs; the caller keeps the result for
// every gauge that runs the same code (see Explainer).
Result<ParameterLanguage> probe_language(const LoadedModule& module,
                                         const GaugeHeaderRecord& header);

// Tries each face command's untried face on `header`, another gauge that
// runs the same code, with another face of its own; the language then
// holds what the command takes whichever gauge probed it.
Status complete_faces(ParameterLanguage& language, const LoadedModule& module,
                      const GaugeHeaderRecord& header);

// "a" reads a window at the first set-up, ...: one line per command, for
// people who want to see what the probe found.
std::vector<std::string> describe_language(const ParameterLanguage& language);

}  // namespace host::explain
