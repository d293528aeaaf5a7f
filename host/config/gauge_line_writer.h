// One part of a gauge line rewritten (SetGaugeField): only that part's
// text changes; a number that was not written is added in the line's own
// spacing, with the empty fields before it that the line needs.
#pragma once

#include <optional>
#include <string>

#include "config/edit_places.h"

namespace host::panel {

class GaugeLineWriter {
  public:
    GaugeLineWriter(const PanelDocument& document, const EditPlaces& places,
                    const GaugeLinePlace& line)
        : document_(document), places_(places), line_(line) {}

    Result<Replacement> set(const SetGaugeField& edit) const;

    // The part as the reader reads it, or nothing when it is not written.
    // The parameter string without the spaces after its comma, which stay.
    static std::optional<std::string> current(const GaugeEntry& entry, GaugeField field);

  private:
    // Field 3, 4 or 5 (width, height, parameters) set to text, and the
    // width with it when a height is set on a line without one.
    Result<Replacement> set_trailing(std::size_t index, const std::string& text,
                                     const std::optional<int32_t>& implied_width) const;
    Result<Replacement> remove_parameters() const;
    // Where an empty field's text goes: after the spaces written in it.
    Replacement fill_empty(std::size_t index, const std::string& text) const;
    // The spaces after the comma before a field: as after the nearest
    // number written before it.
    std::string spacing(std::size_t index) const;

    const PanelDocument& document_;
    const EditPlaces& places_;
    const GaugeLinePlace& line_;
};

}  // namespace host::panel
