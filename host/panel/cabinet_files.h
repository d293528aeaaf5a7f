// The names of the files a cabinet (.cab) holds, read from its file table
// without unpacking any. Each platform reads them its own way: Windows with
// the system's own cabinet library (cabinet_files_win32.cpp), others with
// libmspack (cabinet_files_mspack.cpp).
#pragma once

#include <string>
#include <vector>

#include "core/result.h"

namespace host::panel {

// Each name as stored, in UTF-8 (a name the cabinet marks as ISO-8859-1 is
// converted), in the cabinet's order; paths inside it keep their
// backslashes. An error naming the file when it cannot be read or is not a
// cabinet.
Result<std::vector<std::string>> cabinet_file_names(const std::string& path);

}  // namespace host::panel
