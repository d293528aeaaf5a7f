#include "platform/stop_request.h"

#include <windows.h>

namespace host {
namespace {

void (*g_stop)() = nullptr;

// On a thread of the system's. Returning TRUE keeps the default action
// (ending the process at once) from running, so that the program stops
// in its own time; a closing console ends it anyway once this returns.
__attribute__((force_align_arg_pointer)) BOOL WINAPI on_console_event(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
            if (g_stop) g_stop();
            return TRUE;
    }
    return FALSE;
}

}  // namespace

void call_on_stop_request(void (*stop)()) {
    g_stop = stop;
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

void ignore_broken_connections() {}

}  // namespace host
