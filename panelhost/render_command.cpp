// panelhost render: draws a gauge as the simulator would show it, after
// running its code: the face its parameter string chooses, the needles
// where their readings put them. With --sheet, every gauge of the module
// on one captioned sheet.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "arguments.h"
#include "commands.h"
#include "core/utf8_path.h"
#include "draw/png.h"
#include "exit_status.h"
#include "map_at_option.h"
#include "module_input.h"
#include "path_argument.h"
#include "pixel_size_option.h"
#include "records/gauge_lookup.h"
#include "render/contact_sheet.h"
#include "render/gauge_module.h"
#include "render/gauge_painter.h"
#include "render/gauge_pose.h"
#include "render/reading_search.h"
#include "render/value_settings.h"
#include "vocabulary/value_tokens.h"

namespace panelhost {
namespace {

namespace fs = std::filesystem;
namespace render = host::render;

// The parser writes into these fields through references bound in add_render_command, so the
// object has to live until the command has run. The defaults are what run sees when an option is
// not given.
struct RenderOptions {
    uint32_t map_at = 0;
    std::string file;
    std::string gauge;
    // Holds nothing when no parameter string was given, which is kept apart from an empty one;
    // gauge_inputs passes it on in that form.
    std::optional<std::string> parameters;
    std::vector<std::string> values;
    std::vector<std::string> readings;
    // Kept as text; empty means --size was not given, and picture_size then goes by the gauge's
    // own size and the scale.
    std::string size;
    double scale = 1;
    bool sheet = false;
    int columns = 6;
    std::string output;
};

// Six significant digits without trailing zeros: 60.0 gives "60" and 0.1234567 gives "0.123457".
// Very large or small values turn to exponent form, so 32 bytes are enough for any double.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// `name` as a file name: letters, digits, '.', '-' and '_' kept, any other
// byte (a separator, a space, a byte of a longer character) made '_', and
// not so long that the file system refuses it.
std::string file_name_for(const std::string& name) {
    // Counted in bytes, before a "_" may be put in front and ".png" is added: at most 205 bytes,
    // below the 255 that common file systems allow for a name.
    constexpr size_t kLongest = 200;
    std::string safe;
    // Goes byte by byte, so a letter of two UTF-8 bytes becomes two underscores: "Öl 1" gives
    // "__l_1". A cut in the middle of a character does no harm, since its bytes are replaced
    // anyway.
    for (const char c : name.substr(0, kLongest)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        safe += plain ? c : '_';
    }
    // An empty name would leave just ".png", and a leading dot would make a hidden file: ""
    // becomes "_" and ".oil" becomes "_.oil".
    if (safe.empty() || safe[0] == '.') safe.insert(0, "_");
    return safe;
}

// Where -o puts the picture: the file it names, or NAME.png in the folder it
// names (one that exists, or any path that ends in a separator).
class PictureTarget {
  public:
    // Settles file or folder once, from the text and from what is on the disk now, so that run can
    // report a bad -o before it loads a module. Nothing is created here: the folder to write into
    // must already exist.
    static host::Result<PictureTarget> of(const std::string& output) {
        if (output.empty()) return host::Error::plain("-o names no file or folder");
        const fs::path path = host::path_of(output);
        std::error_code error;
        // A path that ends in a separator has no file name, so "out/" counts as a folder even if
        // it does not exist. The check below then refuses it, instead of a file called "out" being
        // written.
        const bool folder = !path.has_filename() || fs::is_directory(path, error);
        // For a file it is the parent that must exist: "out/oil.png" needs "out". A bare "oil.png"
        // has an empty parent, which means the current folder and is not checked.
        const fs::path must_exist = folder ? path : path.parent_path();
        if (!must_exist.empty() && !fs::is_directory(must_exist, error)) {
            const bool there = fs::exists(must_exist, error);
            return host::Error::in(host::utf8_of(must_exist), there
                                                                  ? "is not a folder to write into"
                                                                  : "no such folder to write into");
        }
        return PictureTarget(path, folder);
    }

    // The file to write the picture of `name` (a gauge's or a module's) into.
    std::string file_for(const std::string& name) const {
        // The name matters only for a folder; a file named by -o is used as it stands. Cleaning
        // the name first keeps a separator inside it from leading to another folder. Names that
        // differ only in replaced bytes end up at the same file.
        return host::utf8_of(folder_ ? path_ / host::path_of(file_name_for(name) + ".png") : path_);
    }

  private:
    PictureTarget(fs::path path, bool folder) : path_(std::move(path)), folder_(folder) {}
    fs::path path_;
    bool folder_;
};

// The picture's size: --size as given, else the gauge's own size times --scale.
host::Result<render::PixelSize> picture_size(const RenderOptions& options, render::PixelSize own) {
    // A given --size is taken as it is, even if it changes the gauge's proportions; the scale then
    // plays no part.
    if (!options.size.empty()) return parse_pixel_size("--size", options.size);
    // Each side is rounded by itself and kept at 1 or more: a side of 30 at scale 0.01 is 0.3,
    // which rounds to 0 and is raised to 1, so that no picture is without pixels.
    return render::PixelSize{std::max(1, int(std::lround(own.width * options.scale))),
                             std::max(1, int(std::lround(own.height * options.scale)))};
}

// Gathers what the gauge's code is to be run with. Values go in first and readings after them,
// both under their token, so a reading replaces a value for the same token and a later setting
// replaces an earlier one. The first text that can't be used ends the work with an error that
// names its option.
host::Result<render::GaugeInputs> gauge_inputs(const RenderOptions& options,
                                               const render::GaugeModule& module,
                                               const host::GaugeHeaderRecord& header) {
    render::GaugeInputs inputs{options.parameters, {}};
    for (const std::string& text : options.values) {
        auto setting = render::parse_value_setting(text);
        if (!setting) return host::Error::plain("--value " + setting.error().message);
        inputs.values[setting->token] = setting->number;
    }
    for (const std::string& text : options.readings) {
        auto setting = render::parse_value_setting(text);
        if (!setting) return host::Error::plain("--reading " + setting.error().message);
        // A reading is a figure on the dial, so the value that makes the needle show it has to be
        // found first. With airspeed=60 it is that value which is stored, not 60; from there on
        // both options are treated alike.
        auto value =
            render::value_for_reading(module.image(), header, setting->token, setting->number);
        if (!value) return host::Error::in(options.file, "--reading " + value.error().message);
        inputs.values[setting->token] = *value;
    }
    return inputs;
}

// Prints the pose, not the picture: for each needle the value put in, the reading it stands for
// and the angle that results. Needles are counted from 1 here, though the index starts at 0.
void describe(const render::GaugePose& pose, render::PixelSize size) {
    std::cout << pose.header->gauge_name << ": bitmap " << pose.face << ", drawn at " << size.width
              << " x " << size.height << "\n";
    for (size_t i = 0; i < pose.needles.size(); ++i) {
        const render::NeedlePose& needle = pose.needles[i];
        std::cout << "  needle " << i + 1 << ", "
                  << host::vocabulary::value_token_label(needle.needle->source.token) << ": value "
                  << number(needle.value) << " reads " << number(needle.reading) << ", points "
                  << number(needle.direction.degrees) << " degrees\n";
    }
}

// A gauge drawn, and the face (bitmap) its set-up chose.
struct DrawnGauge {
    host::draw::Image picture;
    uint32_t face = 0;
};

// The steps build on each other: the inputs decide the pose, the pose decides the gauge's own
// size, and that size is the base for --scale. The first step to fail ends the drawing with its
// error. With `quiet` the description is left out, as the sheet needs.
host::Result<DrawnGauge> draw_one(const RenderOptions& options, render::GaugeModule& module,
                                  const host::GaugeHeaderRecord& header, bool quiet) {
    auto inputs = gauge_inputs(options, module, header);
    if (!inputs) return inputs.error();
    auto pose = render::pose_gauge(module, header, *inputs);
    if (!pose) return pose.error();
    auto own = render::gauge_size(module, *pose);
    if (!own) return own.error();
    auto size = picture_size(options, *own);
    if (!size) return size.error();
    if (!quiet) describe(*pose, *size);
    auto picture = render::render_gauge(module, *pose, *size);
    if (!picture) return picture.error();
    // The picture is moved out, not copied; the face comes along because the sheet's caption needs
    // it after the pose is gone.
    return DrawnGauge{std::move(picture).value(), pose->face};
}

// Checks the target and the module's kind before loading, so simple mistakes are reported without
// running any gauge code. After that it goes one of two ways, the sheet or the single gauge, and
// each writes one file and names it only once the write has succeeded.
host::Status run(const RenderOptions& options) {
    auto target = PictureTarget::of(options.output);
    if (!target) return target.error();
    if (auto code = require_code_module(options.file); !code) return code;
    auto module = render::GaugeModule::load(options.file, {.map_at = options.map_at});
    if (!module) return module.error();
    if (options.sheet) {
        std::vector<render::SheetTile> tiles;
        // Every gauge is drawn before the sheet is composed, so one that fails ends the command
        // with its error and no file is written.
        for (const host::GaugeHeaderRecord& header : (*module)->records().gauges) {
            auto drawn = draw_one(options, **module, header, true);
            if (!drawn) return drawn.error();
            // The face's number beside the name: what a button's b command
            // takes to show it.
            tiles.push_back({header.gauge_name + " (face " + std::to_string(drawn->face) + ")",
                             std::move(drawn->picture)});
        }
        auto sheet = render::compose_sheet(tiles, options.columns);
        if (!sheet) return sheet.error();
        // In a folder the sheet is named after the module without its ending: "dist/Oil.gau" gives
        // "Oil.png".
        const std::string path =
            target->file_for(host::utf8_of(host::path_of(options.file).stem()));
        if (auto written = host::draw::write_png(*sheet, path); !written) return written;
        std::cout << tiles.size() << " gauges of " << options.file << " -> " << path << "\n";
        return {};
    }
    auto header = host::find_gauge((*module)->records(), options.file, options.gauge);
    if (!header) return header.error();
    auto picture = draw_one(options, **module, **header, false);
    if (!picture) return picture.error();
    // Uses the name in the module's record, not the text typed on the command line.
    const std::string path = target->file_for((*header)->gauge_name);
    if (auto written = host::draw::write_png(picture->picture, path); !written) return written;
    std::cout << "-> " << path << "\n";
    return {};
}

}  // namespace

// The parser runs the callback after this function has returned, so the callback holds the options
// through a shared pointer. `status` is held by reference and must outlive the parse; it is
// written only on failure, so a successful run leaves the caller's value alone.
void add_render_command(CLI::App& app, int& status) {
    auto options = std::make_shared<RenderOptions>();
    auto* command = app.add_subcommand(
        "render",
        "Draw a gauge as the simulator shows it into a PNG picture, by running its code: a "
        "button with the face its parameter string chooses, a dial with its needles at the "
        "values given; or every gauge of a module on one sheet.");
    add_module_argument(*command, options->file);
    add_gauge_argument(*command, options->gauge);
    add_parameters_option(*command, options->parameters);
    add_values_option(*command, options->values);
    command
        ->add_option("--reading", options->readings,
                     "where a needle points, on its dial: airspeed=60 sets the value at which "
                     "the airspeed needle shows 60 (mph); found by running the needle's code; "
                     "give it once for each needle")
        ->type_name("NAME=READING")
        ->allow_extra_args(false);
    // The option is kept in a variable because --scale has to name it as the one it can't be
    // combined with.
    auto* size = command
                     ->add_option("--size", options->size,
                                  "the picture's size in pixels (the gauge's own if not given)")
                     ->type_name("WxH");
    command
        ->add_option("--scale", options->scale,
                     "the picture at N times the gauge's own size, from 0.01 to 64 (1 if not "
                     "given)")
        ->type_name("N")
        ->check(CLI::Range(0.01, 64.0).description(""))
        ->excludes(size);
    command->add_flag("--sheet", options->sheet,
                      "every gauge of the module on one sheet, each with its name and face "
                      "(give no GAUGE)");
    command
        ->add_option("--columns", options->columns,
                     "gauges in a row of the sheet, from 1 to 100 (6 if not given)")
        ->type_name("N")
        ->check(whole_number(1, 100));
    command
        ->add_option("-o,--output", options->output,
                     "the PNG picture to write, or a folder to write GAUGE.png into (with "
                     "--sheet, MODULE.png)")
        ->type_name("FILE.png|FOLDER")
        ->transform(path_argument())
        ->required();
    add_map_at_option(*command, options->map_at);
    command->callback([options, &status] {
        host::Status done;
        // Whether GAUGE is needed depends on --sheet, so it can't simply be marked as required;
        // the two are checked together here, before any work is done.
        if (options->sheet && !options->gauge.empty())
            done = host::Error::plain("--sheet draws every gauge of the module; name no gauge");
        else if (!options->sheet && options->gauge.empty())
            done = host::Error::in(options->file, "name the gauge to draw (or use --sheet)");
        else
            done = run(*options);
        if (!done) {
            report_failure(std::cerr, "render", done.error());
            status = kBadInput;
        }
    });
}

}  // namespace panelhost
