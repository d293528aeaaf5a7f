// The JSON form of the edits: every edit reads back from its JSON as it
// was, and a JSON edit that is not one is refused with what is wrong.
#include "edit_json.h"

#include <gtest/gtest.h>

namespace {

namespace panel = host::panel;
using nlohmann::json;

class EditJson : public ::testing::TestWithParam<panel::Edit> {};

// The edit goes through text, not just a json value: edit_json, dump, parse, then edit_from_json.
// Parsing can give a number another json type than the one written, so the reader must take both.
TEST_P(EditJson, ReadsBackAsItWas) {
    const json written = panelhost::edit_json(GetParam());
    EXPECT_EQ(written["op"], std::string(panel::edit_name(GetParam())));
    // Asserted before the dereference below, since a refused edit leaves no value to compare.
    auto read = panelhost::edit_from_json(json::parse(written.dump()));
    ASSERT_TRUE(read) << read.error().text() << "\n" << written.dump(2);
    EXPECT_TRUE(*read == GetParam()) << written.dump(2);
}

// The rows cover optional fields both set and empty, and Expected as a value, as absent and as
// anything, so a JSON form that merged two of these would fail the comparison. No name generator
// is given, so tests are numbered from 0 by position, and a row put in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditJson,
    ::testing::Values(
        panel::SetGaugeField{"Window00", "gauge07", panel::GaugeField::x,
                             panel::Expected::value("412"), "420", std::nullopt},
        panel::SetGaugeField{"Window00", "gauge07", panel::GaugeField::height,
                             panel::Expected::absent(), "40", 30},
        panel::AddGauge{"Window00", 5, "Sarvek_Instr", "GPS_Toggle", 1, 2, 19, 19, "tGPS_PANEL"},
        panel::AddGauge{"Window01", std::nullopt, "Clock", std::nullopt, 1, 2, std::nullopt,
                        std::nullopt, std::nullopt},
        panel::SetKey{"Window00", "window_pos", panel::Expected::anything(), "0.1,0.2"},
        panel::SetTitle{"Window03", panel::Expected::absent(), "Overhead"},
        panel::RemoveLine{"Window00", "gauge07", panel::Expected::value("A!B, 1, 2")},
        panel::SetGaugeLine{"Window00", "gauge07", panel::Expected::value("A!B, 1, 2, 3, 4"),
                            "A!B, 1, 2"},
        panel::AddWindow{2, {{"file", "gps.bmp"}, {"size_mm", "300,200"}}},
        panel::RenameKey{"Window00", "guage03", "gauge03"},
        panel::RenameSection{"Windw00", "Window00"}));

// The json text must itself be well formed, because json::parse throws before edit_from_json sees
// it; message is compared whole, not searched for.
struct BadEdit {
    const char* name;
    const char* json;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in BadEdit's namespace; without
// it a failure would print the struct's raw bytes, which are pointers.
void PrintTo(const BadEdit& c, std::ostream* os) {
    *os << c.name;
}

class BadEditJson : public ::testing::TestWithParam<BadEdit> {};

TEST_P(BadEditJson, IsRefusedWithWhatIsWrong) {
    auto read = panelhost::edit_from_json(json::parse(GetParam().json));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, GetParam().message);
}

// A missing "op" gets the same message as one of the wrong type. "width" is refused because the
// JSON spells that field "w". Row names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BadEditJson,
    ::testing::Values(
        BadEdit{"NotAnObject", "[1]", "an edit must be a JSON object"},
        BadEdit{"UnknownOp", R"({"op": "move"})", "\"move\" is not an edit"},
        BadEdit{"NoOp", R"({"section": "Window00"})", "\"op\" must be a string"},
        BadEdit{"UnknownField",
                R"({"op": "set-gauge-field", "section": "Window00", "key": "gauge00",
                    "field": "width", "value": "1"})",
                "\"field\" must be module, gauge, x, y, w, h or parameters"},
        BadEdit{"ExpectNotText",
                R"({"op": "set-key", "section": "Window00", "key": "visible", "expect": 1,
                    "value": "0"})",
                "\"expect\" must be a string or null"},
        BadEdit{"NumberNotWhole",
                R"({"op": "add-gauge", "section": "Window00", "module": "M", "x": 1.5, "y": 2})",
                "\"x\" must be a whole number"},
        BadEdit{"KeysNotAList", R"({"op": "add-window", "keys": {"file": "a.bmp"}})",
                "\"keys\" must be a list of {key, value}"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
