// A program that writes to connections (panelhost serve) and must outlive
// a client that hangs up before the answer is written.
#pragma once

namespace host {

// A write to a connection whose other end has closed fails with an error
// instead of ending the process: POSIX raises SIGPIPE for it, which this
// ignores; Windows raises nothing.
void ignore_broken_connections();

}  // namespace host
