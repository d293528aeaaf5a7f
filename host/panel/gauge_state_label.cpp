/*
 * Maps a NotRunning state to fixed wording; the views returned point at string literals, so they
 * stay valid for the whole run.
 */
#include "panel/gauge_state_label.h"

namespace host::panel {

std::string_view not_running_label(NotRunning state) {
    switch (state) {
        case NotRunning::running:
            return "running";
        case NotRunning::module_not_found:
            return "module not found";
        case NotRunning::gauge_not_found:
            return "gauge not found";
        case NotRunning::xml:
            return "XML";
        case NotRunning::not_run:
            return "not run";
        case NotRunning::stopped:
            return "stopped";
    }
    // A value that matches none of the cases gets an empty label.
    return "";
}

}  // namespace host::panel
