// What the system tells a program that keeps running (panelhost serve):
// that the user wants it to stop, and that a connection's other end left.
#pragma once

namespace host {

// Calls `stop` when the user or the system asks the program to stop:
// Ctrl-C, and SIGTERM on POSIX; Ctrl-C, Ctrl-Break and the console window
// closing on Windows. `stop` runs in a signal handler or on a thread of
// the system's, so it may only set a flag or wake the program's own loop.
void call_on_stop_request(void (*stop)());

// A write to a connection whose other end has closed fails with an error
// rather than ending the process (SIGPIPE; Windows has no such signal).
void ignore_broken_connections();

}  // namespace host
