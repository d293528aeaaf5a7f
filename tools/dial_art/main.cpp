// dial_art <repo root> [--preview DIR]
//
// Draws the faces and needles of the oil gauge and the airspeed indicator
// into the 8-bit bitmaps that their modules embed, and with --preview also
// PNG pictures of each dial with its needles turned to a few readings.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "../../analog/airspeed/airspeed_dial.h"
#include "../../analog/oil/oil_dial.h"
#include "airspeed_art.h"
#include "dial_images.h"
#include "dial_previews.h"
#include "oil_art.h"
#include "palette.h"
#include "transparency_check.h"

namespace {

// An empty previews means that no pictures are made.
struct Arguments {
    std::filesystem::path root;
    std::optional<std::filesystem::path> previews;
};

// The root and the option may come in either order, and a repeated --preview replaces the earlier
// folder. A second root, an unknown option or a final --preview without a folder gives nullopt, as
// does a missing root.
std::optional<Arguments> parse_arguments(int argc, char** argv) {
    Arguments arguments;
    bool have_root = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--preview" && i + 1 < argc) {
            // The increment consumes the folder, which would otherwise be taken for the root on
            // the next pass.
            arguments.previews = argv[++i];
        } else if (!have_root && !argument.starts_with("-")) {
            arguments.root = argument;
            have_root = true;
        } else {
            return std::nullopt;
        }
    }
    if (!have_root) return std::nullopt;
    return arguments;
}

// Quantises the drawing and makes sure the host will draw exactly what it should.
IndexedImage finish(const char* name, BitmapSize size, const Artwork& art) {
    IndexedImage image = to_indexed(art);
    // Checked ahead of the mask, so a drawing of the wrong size is reported by its dimensions.
    if (image.width != size.width || image.height != size.height) {
        throw std::runtime_error(std::string(name) + ": drawn " + std::to_string(image.width) +
                                 "x" + std::to_string(image.height) + ", must be " +
                                 std::to_string(size.width) + "x" + std::to_string(size.height));
    }
    // The quantised image is compared with the mask, not the drawing, because it is what gets
    // written.
    const std::string fault = transparency_fault(image, art.shown);
    if (!fault.empty()) throw std::runtime_error(std::string(name) + ": " + fault);
    return image;
}

// The name is relative to the root, so one constant serves both as the output path here and as the
// label in finish's errors.
void write(const std::filesystem::path& root, const char* name, const IndexedImage& image) {
    const std::filesystem::path path = root / name;
    if (!write_bitmap_file(path.string(), image)) {
        throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> arguments = parse_arguments(argc, argv);
    if (!arguments) {
        std::fprintf(stderr, "usage: dial_art <repo root> [--preview DIR]\n");
        // Status 2 marks a bad command line; 1 marks a failure while drawing or writing.
        return 2;
    }
    try {
        constexpr const char* kOilFace = "analog/oil/art/oil_face.bmp";
        constexpr const char* kOilNeedle = "analog/oil/art/oil_needle.bmp";
        constexpr const char* kAirspeedFace = "analog/airspeed/art/airspeed_face.bmp";
        constexpr const char* kAirspeedNeedle = "analog/airspeed/art/airspeed_needle.bmp";
        // All four are drawn and checked before the first write, so a faulty drawing leaves the
        // existing files untouched. The order must match the members of DialImages: they share one
        // type, so a swap would still compile.
        const DialImages images = {
            finish(kOilFace, oil_dial::FACE_SIZE, draw_oil_face()),
            finish(kOilNeedle, oil_dial::NEEDLE_SIZE, draw_oil_needle()),
            finish(kAirspeedFace, airspeed_dial::FACE_SIZE, draw_airspeed_face()),
            finish(kAirspeedNeedle, airspeed_dial::NEEDLE_SIZE, draw_airspeed_needle()),
        };
        write(arguments->root, kOilFace, images.oil_face);
        write(arguments->root, kOilNeedle, images.oil_needle);
        write(arguments->root, kAirspeedFace, images.airspeed_face);
        write(arguments->root, kAirspeedNeedle, images.airspeed_needle);
        // Previews use the same finished images that were just written, so they show the palette
        // colours rather than the original drawing.
        if (arguments->previews) write_dial_previews(*arguments->previews, images);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dial_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
