/*
 * Ignores SIGPIPE for the whole process, so such writes fail with EPIPE.
 */
#include "platform/broken_pipe.h"

#include <signal.h>

namespace host {

void ignore_broken_connections() {
    signal(SIGPIPE, SIG_IGN);
}

}  // namespace host
