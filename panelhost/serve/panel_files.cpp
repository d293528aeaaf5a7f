#include "panel_files.h"

#include <array>
#include <fstream>

#include "core/ascii_case.h"
#include "core/utf8_path.h"
#include "utf8_text.h"

namespace panelhost::serve {
namespace {

struct ExtensionType {
    std::string_view extension;
    PanelFileKind kind;
    std::string_view content_type;
};

// What browsers show as an image and what panel folders hold as text.
// SVG is left out of the images: opened by itself it is a document that
// may hold script.
constexpr std::array kTypes = {
    ExtensionType{".bmp", PanelFileKind::image, "image/bmp"},
    ExtensionType{".png", PanelFileKind::image, "image/png"},
    ExtensionType{".jpg", PanelFileKind::image, "image/jpeg"},
    ExtensionType{".jpeg", PanelFileKind::image, "image/jpeg"},
    ExtensionType{".gif", PanelFileKind::image, "image/gif"},
    ExtensionType{".cfg", PanelFileKind::text, "text/plain"},
    ExtensionType{".ini", PanelFileKind::text, "text/plain"},
    ExtensionType{".txt", PanelFileKind::text, "text/plain"},
    ExtensionType{".xml", PanelFileKind::text, "text/plain"},
    ExtensionType{".log", PanelFileKind::text, "text/plain"},
};

// Enough of a file to tell its code page by.
constexpr size_t kSniffBytes = 64 * 1024;

// "utf-8" when the file's first bytes are valid UTF-8 (a character cut off
// at their end aside), else "windows-1252".
std::string charset_of(const std::string& file) {
    std::ifstream in(host::path_of(file), std::ios::binary);
    std::string start(kSniffBytes, '\0');
    in.read(start.data(), std::streamsize(start.size()));
    start.resize(size_t(in.gcount()));
    const bool cut = start.size() == kSniffBytes;
    for (size_t dropped = 0; dropped <= (cut ? 3u : 0u) && dropped <= start.size(); dropped++)
        if (valid_utf8(std::string_view(start).substr(0, start.size() - dropped))) return "utf-8";
    return "windows-1252";
}

// RFC 6266's filename*, the name percent-encoded as UTF-8.
std::string attachment(std::string_view name) {
    static constexpr std::string_view kPlain = "!#$&+-.^_`|~";
    std::string encoded;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || kPlain.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return "attachment; filename*=UTF-8''" + encoded;
}

}  // namespace

PanelFileType panel_file_type(std::string_view file_name) {
    const std::string extension =
        host::ascii_lowercase(host::utf8_of(host::path_of(file_name).extension()));
    for (const ExtensionType& type : kTypes)
        if (type.extension == extension) return {type.kind, std::string(type.content_type)};
    return {PanelFileKind::download, "application/octet-stream"};
}

HttpResponse panel_file(const std::string& file) {
    const PanelFileType type = panel_file_type(file);
    HttpResponse response{
        200, type.content_type, {}, {{"Content-Security-Policy", "sandbox"}}, file};
    if (type.kind == PanelFileKind::text) response.content_type += "; charset=" + charset_of(file);
    if (type.kind == PanelFileKind::download)
        response.headers.emplace_back("Content-Disposition",
                                      attachment(host::utf8_of(host::path_of(file).filename())));
    return response;
}

}  // namespace panelhost::serve
