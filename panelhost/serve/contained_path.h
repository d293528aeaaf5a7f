// Which file a request may read: only one inside a given folder. The
// request's path is taken apart segment by segment and the file found is
// resolved to its real location (following symbolic links), which must
// still lie inside the folder's own real location.
#pragma once

#include <string>

namespace panelhost::serve {

struct ContainedPath {
    int status = 200;     // 200, or the 4xx to answer with
    std::string message;  // why it is refused
    std::string file;     // the real path, when allowed
};

// `raw_target` is the request target as sent (still percent-encoded);
// `relative` the decoded path below the folder's route.
ContainedPath contained_path(const std::string& folder, const std::string& raw_target,
                             const std::string& relative);

}  // namespace panelhost::serve
