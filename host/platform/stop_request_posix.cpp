/*
 * Routes SIGINT and SIGTERM to one process-wide callback, and ignores SIGPIPE.
 */
#include "platform/stop_request.h"

#include <signal.h>

namespace host {
namespace {

void (*g_stop)() = nullptr;

void on_signal(int) {
    if (g_stop) g_stop();
}

}  // namespace

void call_on_stop_request(void (*stop)()) {
    // Set before the handlers, so the first signal finds it.
    g_stop = stop;
    signal(SIGINT, on_signal);
    signal(SIGTERM, on_signal);
}

void ignore_broken_connections() {
    signal(SIGPIPE, SIG_IGN);
}

}  // namespace host
