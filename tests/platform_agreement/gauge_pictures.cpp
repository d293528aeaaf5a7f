// gauge_pictures MODULE_FOLDER OUT_FOLDER
//
// Draws every gauge of each built module with the host's render layer, as
// panelhost render does: at its own size and three times enlarged, its
// needles posed by running their code at a value part way along their
// dial; the button faces of Sarvek_Instr on one captioned sheet; and a
// lettering card of the canvas's own shapes and text as the overlay of a
// panel window uses them. Writes each as OUT_FOLDER/NAME.png and prints one
// line per picture with its size, and one per needle with the ray it lies
// on in the picture's pixels.
//
// The tests build it for Linux and the windows build for Windows; the two
// reports must agree line for line and the pictures pixel for pixel within
// the tolerance that compare_pictures.py states.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "draw/canvas.h"
#include "draw/png.h"
#include "platform/console.h"
#include "render/contact_sheet.h"
#include "render/gauge_module.h"
#include "render/gauge_painter.h"
#include "render/gauge_pose.h"
#include "render/needle_range.h"
#include "render/reading_search.h"

namespace {

namespace fs = std::filesystem;
namespace render = host::render;
namespace draw = host::draw;

constexpr int kEnlargement = 3;
// Part way along each dial, where no needle rests on a stop.
constexpr double kAlongTheDial = 0.63;

const char* const kModules[] = {"Sarvek_Instr.gau", "Tavelin_Oil.gau", "Tavelin_Airspeed_MPH.gau"};

bool write(const draw::Image& picture, const fs::path& folder, const std::string& name) {
    if (auto written = draw::write_png(picture, (folder / (name + ".png")).string()); !written) {
        std::cout << name << ": " << written.error().message << "\n";
        return false;
    }
    std::cout << name << ".png " << picture.width() << " x " << picture.height() << "\n";
    return true;
}

// Each needle's pivot, direction and length in the pixels of a picture
// drawn at `scale`, rounded so that both platforms print the same.
void print_rays(const render::GaugePose& pose, render::GaugeModule& module, int scale) {
    for (size_t i = 0; i < pose.needles.size(); ++i) {
        const host::ElementRecord& needle = *pose.needles[i].needle;
        auto bitmap = module.bitmap(needle.resource_id);
        const int tip = bitmap ? (*bitmap)->width() - 2 - needle.pivot.x : 0;
        std::cout << "  needle " << i + 1 << " at "
                  << host::number_text((needle.position.x + 0.5) * scale) << ", "
                  << host::number_text((needle.position.y + 0.5) * scale) << " points "
                  << host::number_text(pose.needles[i].direction.degrees) << " degrees, tip "
                  << tip * scale << "\n";
    }
}

render::GaugeInputs inputs_for(const host::LoadedModule& module,
                               const host::GaugeHeaderRecord& header) {
    render::GaugeInputs inputs;
    auto gauge = host::GaugeDriver::create(module, header);
    if (!gauge) return inputs;
    for (const host::ElementRecord* needle : render::gauge_needles(header))
        if (auto range = render::needle_range(*gauge, *needle))
            inputs.values[needle->source.token] =
                range->low + kAlongTheDial * (range->high - range->low);
    return inputs;
}

bool draw_module(const fs::path& path, const fs::path& out) {
    auto module = render::GaugeModule::load(path.string());
    if (!module) {
        std::cout << path.filename().string() << ": " << module.error().message << "\n";
        return false;
    }
    bool ok = true;
    std::vector<render::SheetTile> tiles;
    for (const host::GaugeHeaderRecord& header : (*module)->records().gauges) {
        auto pose = render::pose_gauge(**module, header, inputs_for((*module)->image(), header));
        auto own = pose ? render::gauge_size(**module, *pose)
                        : host::Result<render::PixelSize>(pose.error());
        if (!own) {
            std::cout << header.gauge_name << ": " << own.error().message << "\n";
            ok = false;
            continue;
        }
        const std::string name = path.stem().string() + "_" + header.gauge_name;
        for (int scale : {1, kEnlargement}) {
            auto picture =
                render::render_gauge(**module, *pose, {own->width * scale, own->height * scale});
            if (!picture) {
                std::cout << name << ": " << picture.error().message << "\n";
                ok = false;
                break;
            }
            ok &= write(*picture, out, scale == 1 ? name : name + "_x" + std::to_string(scale));
            print_rays(*pose, **module, scale);
            if (scale == 1 && pose->needles.empty())
                tiles.push_back({header.gauge_name, std::move(picture).value()});
        }
    }
    if (tiles.size() > 1) {
        auto sheet = render::compose_sheet(tiles, 6);
        ok = sheet ? write(*sheet, out, path.stem().string() + "_sheet") && ok : false;
    }
    return ok;
}

// The overlay's shapes and lettering: dashed and solid outlines, a struck
// out box, captions on a translucent ground, at the sizes a panel window
// shows them.
bool draw_lettering(const fs::path& out) {
    auto card = draw::Image::blank(220, 90);
    if (!card) return false;
    {
        draw::Canvas canvas(*card);
        canvas.fill({0.42, 0.43, 0.45});
        canvas.stroke(draw::Path().rectangle(10.5, 10.5, 80, 30), {{1, 0.85, 0.1}, 1, {3, 2}});
        canvas.stroke(draw::Path().rectangle(110.5, 10.5, 90, 30), {{0.2, 0.85, 1}, 2});
        canvas.stroke(
            draw::Path().rectangle(10, 50, 30, 30).line(10, 50, 40, 80).line(40, 50, 10, 80),
            {{0.9, 0.1, 0.1}, 2});
        const draw::Font label{9, true};
        for (const char* text : {"GPS_Toggle", "66506"}) {
            const double y = text[0] == 'G' ? 42 : 62;
            canvas.fill_rectangle(60, y, draw::text_advance(text, label) + 4, 12, {0, 0, 0, 0.7});
            canvas.text(62, y + 9.5, text, label, {1, 1, 1});
        }
        canvas.text(120, 72, "Oil 140 F", {12}, {0.1, 0.1, 0.1});
    }
    return write(*card, out, "lettering");
}

}  // namespace

int main(int argc, char** argv) {
    host::use_utf8_console();
    if (argc != 3) {
        std::cerr << "usage: gauge_pictures MODULE_FOLDER OUT_FOLDER\n";
        return 2;
    }
    const fs::path modules = argv[1], out = argv[2];
    bool ok = true;
    for (const char* name : kModules) ok &= draw_module(modules / name, out);
    ok &= draw_lettering(out);
    return ok ? 0 : 1;
}
