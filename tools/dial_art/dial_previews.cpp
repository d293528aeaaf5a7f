/*
 * Pictures each dial at a fixed list of readings. A NeedleScale turns a reading into an angle, a
 * TurnedNeedle joins that angle to the needle's bitmap and placement, and write_preview puts the
 * needles on the face. The first failure throws, leaving the pictures already written in place.
 */
#include "dial_previews.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>

#include "../../analog/airspeed/airspeed_dial.h"
#include "../../analog/oil/oil_dial.h"
#include "needle_angle.h"
#include "preview.h"

namespace {

// One picture's worth: both needles share the oil face, so a file needs both values.
struct OilReading {
    double temperature;
    double pressure;
};

// The figures, and a few readings between them that fall on plain marks.
constexpr OilReading kOilReadings[] = {{40, 0},   {70, 20},  {100, 40},
                                       {140, 60}, {180, 80}, {200, 50}};
// 0 and 160 lie a full turn apart, so their needles point the same way.
constexpr double kAirspeedReadings[] = {0, 20, 40, 50, 60, 80, 100, 120, 140, 150, 160};

void write_or_throw(const std::filesystem::path& path, const IndexedImage& face,
                    std::span<const TurnedNeedle> needles) {
    if (auto written = write_preview(path.string(), face, needles); !written)
        throw std::runtime_error(written.error().text());
}

std::string number(const char* format, double value) {
    // Enough for the short formats used here; snprintf would cut longer text.
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void write_dial_previews(const std::filesystem::path& folder, const DialImages& images) {
    std::error_code error;
    // A folder that already exists is no error, so repeated runs work.
    std::filesystem::create_directories(folder, error);
    if (error)
        throw std::runtime_error("cannot create " + folder.string() + ": " + error.message());

    const NeedleScale temperature(oil_dial::TEMPERATURE_NEEDLE, oil_dial::TEMPERATURE_SCALE);
    const NeedleScale pressure(oil_dial::PRESSURE_NEEDLE, oil_dial::PRESSURE_SCALE);
    for (const OilReading& reading : kOilReadings) {
        const TurnedNeedle needles[] = {
            {images.oil_needle, oil_dial::TEMPERATURE_NEEDLE,
             temperature.angle_at(reading.temperature)},
            {images.oil_needle, oil_dial::PRESSURE_NEEDLE, pressure.angle_at(reading.pressure)},
        };
        // Zero padding makes names sort by reading: 70 and 20 give oil_070F_20psi.png.
        const std::string name = "oil_" + number("%03.0fF", reading.temperature) + "_" +
                                 number("%02.0fpsi", reading.pressure) + ".png";
        write_or_throw(folder / name, images.oil_face, needles);
    }

    const NeedleScale airspeed(airspeed_dial::NEEDLE, airspeed_dial::SCALE);
    for (double mph : kAirspeedReadings) {
        const TurnedNeedle needle[] = {
            {images.airspeed_needle, airspeed_dial::NEEDLE, airspeed.angle_at(mph)}};
        write_or_throw(folder / ("airspeed_" + number("%03.0fmph", mph) + ".png"),
                       images.airspeed_face, needle);
    }
}
