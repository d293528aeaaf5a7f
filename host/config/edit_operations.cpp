/*
 * Turns the kinds of edit and the fields of a gauge line into stable text names, and a field's
 * name back into the field. Both field lookups search one table, so the two directions cannot
 * disagree.
 */
#include "config/edit_operations.h"

#include <array>
#include <utility>

namespace host::panel {
namespace {

// Joins several lambdas into one visitor; the using line puts their call operators in one overload
// set, from which std::visit picks by type.
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

constexpr std::array<std::pair<GaugeField, std::string_view>, 7> kGaugeFields{{
    {GaugeField::module, "module"},
    {GaugeField::gauge, "gauge"},
    {GaugeField::x, "x"},
    {GaugeField::y, "y"},
    {GaugeField::width, "w"},
    {GaugeField::height, "h"},
    {GaugeField::parameters, "parameters"},
}};

}  // namespace

// A kind added to Edit does not compile until it is named here, since std::visit needs a call for
// each alternative.
std::string_view edit_name(const Edit& edit) {
    return std::visit(Overloaded{
                          [](const SetGaugeField&) { return "set-gauge-field"; },
                          [](const SetGaugeLine&) { return "set-gauge-line"; },
                          [](const AddGauge&) { return "add-gauge"; },
                          [](const SetKey&) { return "set-key"; },
                          [](const SetTitle&) { return "set-title"; },
                          [](const RemoveLine&) { return "remove-line"; },
                          [](const AddWindow&) { return "add-window"; },
                          [](const RenameKey&) { return "rename-key"; },
                          [](const RenameSection&) { return "rename-section"; },
                      },
                      edit);
}

std::string_view gauge_field_name(GaugeField field) {
    for (const auto& [known, name] : kGaugeFields)
        if (known == field) return name;
    return "field";
}

// Matches exactly, case included: "w" gives width, but "W" and "width" give nullopt.
std::optional<GaugeField> gauge_field_named(std::string_view name) {
    for (const auto& [field, known] : kGaugeFields)
        if (known == name) return field;
    return std::nullopt;
}

}  // namespace host::panel
