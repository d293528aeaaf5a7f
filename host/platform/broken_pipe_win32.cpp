#include "platform/broken_pipe.h"

namespace host {

void ignore_broken_connections() {}

}  // namespace host
