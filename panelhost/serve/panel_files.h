// How a file of the panel folder is handed out: only ever as data, never
// as a page or a script of the server's own origin, where it could use the
// API. Bitmaps are images; text (panel.cfg, .ini, .txt, .xml) is plain
// text in the code page it is written in (UTF-8 when it is valid UTF-8,
// else Windows-1252, as panel.cfg is read); anything else (an .html or
// .svg among them) is a download. Each answer also tells the browser to
// sandbox it, so that a browser that guessed another type would run
// nothing of it either.
#pragma once

#include <string>
#include <string_view>

#include "http_message.h"

namespace panelhost::serve {

enum class PanelFileKind { image, text, download };

struct PanelFileType {
    PanelFileKind kind;
    std::string content_type;  // "image/bmp"; for text without its charset
};

// By the file name's extension, in any letter case.
PanelFileType panel_file_type(std::string_view file_name);

// The answer for a file the request may read (contained_path.h), streamed
// from disk.
HttpResponse panel_file(const std::string& file);

}  // namespace panelhost::serve
