// button_faces <repo root> [--preview DIR]
//
// Draws the toggle module's button faces from their text grids into
// toggles/art/face_NNN.bmp, reads each bitmap back and checks it against the
// rules every face must keep. With --preview, also writes each face eight
// times enlarged into DIR, and a contact sheet of all faces into DIR and
// toggles/art/faces.png.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bitmap_file.h"
#include "face_art.h"
#include "face_error.h"
#include "face_rules.h"
#include "frame.h"
#include "legend.h"
#include "preview.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPreviewScale = 8;

void write_face(const fs::path& path, const FaceRule& rule, const CharGrid& face,
                const Legend& legend) {
    const bool written = rule.format == ColourFormat::indexed8
                             ? write_bitmap_file(path.string(), indexed_image(face, legend))
                             : write_bitmap_file(path.string(), rgb_image(face, legend));
    if (!written) throw FaceError(path.string() + ": " + std::strerror(errno));
}

void make_directory(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) throw FaceError(path.string() + ": " + error.message());
}

int run(const fs::path& root, const fs::path* preview_dir) {
    const fs::path art_dir = root / "tools/button_faces/faces";
    const fs::path out_dir = root / "toggles/art";
    make_directory(out_dir);
    if (preview_dir) make_directory(*preview_dir);

    const Legend legend = Legend::read(art_dir / "legend.txt");
    std::vector<LabelledFace> sheet;
    for (const FaceRule& rule : face_rules()) {
        const std::string name = face_name(rule.id);
        const FaceArt art = read_face_art(art_dir / (name + ".txt"), rule.size, legend);
        const fs::path bitmap_path = out_dir / (name + ".bmp");
        write_face(bitmap_path, rule, compose_face(art, rule.size), legend);

        host::DibBitmap bitmap = read_bitmap_file(bitmap_path);
        check_face(rule, bitmap, bitmap_path.string());
        if (preview_dir) write_face_preview(*preview_dir / (name + ".png"), bitmap, kPreviewScale);
        sheet.push_back({rule.id, std::move(bitmap)});
    }
    if (preview_dir) {
        write_contact_sheet(*preview_dir / "faces.png", sheet);
        write_contact_sheet(out_dir / "faces.png", sheet);
    }
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: button_faces <repo root> [--preview DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) return usage();
    if (argc == 4 && std::strcmp(argv[2], "--preview") != 0) return usage();
    const fs::path root = argv[1];
    const fs::path preview_dir = argc == 4 ? argv[3] : "";
    try {
        return run(root, argc == 4 ? &preview_dir : nullptr);
    } catch (const FaceError& error) {
        std::fprintf(stderr, "button_faces: %s\n", error.what());
        return 1;
    }
}
