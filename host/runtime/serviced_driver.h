// Drives a layout-800 gauge the way the simulator runs one instance of it:
// the instance gets its own copy of the header in host memory, with the
// instance's parameter string stored in `parameters`; the host reports
// phases to `service_callback` and passes clicks on the child rectangle to
// its `click_fn`. Elements and mouse rectangles stay the module's, shared
// by all instances, so whatever module code writes there is visible
// through the module's records.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/result.h"
#include "records/gauge_records.h"
#include "runtime/module_call.h"

namespace host {

// The service code the host sends when it sets a gauge up, before it
// loads the gauge's bitmap and shows its tooltip.
inline constexpr uint32_t kServiceCodeSetUp = 2;

// The host's own words of a ClickContext (bytes 0 to 7), which module code
// must not need: recognisable, so that a test can tell them from a pointer.
inline constexpr std::array<uint32_t, 2> kClickContextFiller = {0xC0C0A001, 0xC0C0A002};

class GaugeInstance {
  public:
    // No parameter string leaves `parameters` null.
    static Result<GaugeInstance> create(const GaugeHeaderRecord& header,
                                        std::optional<std::string> parameters,
                                        StackSkew skew = kDefaultSkew);

    uint32_t header_address() const;  // the instance's copy
    uint32_t parameters_address() const;
    uint32_t click_context_address() const;
    std::span<const uint8_t> header_bytes() const { return state_->header; }
    uint32_t user_data() const;

    // service_callback(header copy, code, extra). A gauge without a service
    // callback has nothing to be told; that succeeds without a call.
    Status notify(uint32_t code, uint32_t extra = 0);
    // The set-up: service code 2.
    Status set_up() { return notify(kServiceCodeSetUp); }
    // click_fn(context, flags) of the first child rectangle; returns its result.
    Result<uint32_t> click(uint32_t flags);
    // click_fn(context, flags) of this rectangle of the gauge's list.
    Result<uint32_t> click_rect(const MouseRectRecord& rect, uint32_t flags);

    // The instance's own bytes (its header copy and click context), as
    // module code has left them, and put back: to try a click and undo it.
    std::vector<uint8_t> own_bytes() const;
    void put_own_bytes(std::span<const uint8_t> bytes);

    // What the host reads after service code 2: the first element's
    // resource_id and the first MouseRect's help_id, as they stand now.
    Result<uint32_t> first_resource_id() const;
    Result<uint32_t> first_help_id() const;

  private:
    struct State {
        alignas(16) std::array<uint8_t, layout::header::size_800> header{};
        alignas(4) std::array<uint8_t, layout::click_context::size> context{};
        std::vector<char> parameters;  // NUL-terminated; empty when absent
    };

    GaugeInstance(const GaugeHeaderRecord& header, StackSkew skew)
        : record_(header), skew_(skew), state_(std::make_unique<State>()) {}
    Error failure(std::string_view detail, std::string_view separator = ": ") const;

    GaugeHeaderRecord record_;
    StackSkew skew_;
    std::unique_ptr<State> state_;  // fixed addresses, however the instance moves
};

}  // namespace host
