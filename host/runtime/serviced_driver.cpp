/*
 * Runs one instance of a gauge on private copies of the header and click context, kept on the heap
 * in State. Creation checks the header, copies its bytes, then patches in the instance's own
 * addresses, so module code called later through notify or click_rect works on the copy. Elements
 * and mouse rectangles are still read from the module's memory. Failures come back as errors that
 * name the gauge.
 */
#include "runtime/serviced_driver.h"

#include <cstring>

#include "core/address.h"
#include "core/hex.h"
#include "image/loaded_images.h"

namespace host {
namespace {

void put_word(uint8_t* bytes, uint32_t offset, uint32_t word) {
    std::memcpy(bytes + offset, &word, sizeof word);
}

// Reads memory directly with no range check, so the address must be mapped; memcpy also allows an
// unaligned one.
uint32_t live_word(uint32_t address) {
    uint32_t word;
    std::memcpy(&word, reinterpret_cast<const void*>(uintptr_t(address)), sizeof word);
    return word;
}

}  // namespace

Result<GaugeInstance> GaugeInstance::create(const GaugeHeaderRecord& header,
                                            std::optional<std::string> parameters, StackSkew skew) {
    if (!header.is_layout_800())
        return Error::at(
            "GaugeHeader \"" + header.gauge_name + "\" " + address_text(header.address),
            header.address, "layout " + std::to_string(header.header_version) + ", not 800");
    if (auto s = refuse_if_read_only(header.address); !s)
        return Error::at(
            "GaugeHeader \"" + header.gauge_name + "\" " + address_text(header.address),
            header.address, s.error().message);
    // The reference and the addresses stored below point into the heap State, so they stay valid
    // when the instance is moved out to the caller.
    GaugeInstance instance(header, skew);
    State& s = *instance.state_;
    // A header shorter than its layout (records/gauge_records.h) leaves the
    // rest of the copy zero, as reserved bytes are.
    std::memcpy(s.header.data(), pointer_to<const void>(header.address), header.bytes.size());
    // An empty string still stores its NUL and gets a real address; only an absent one leaves the
    // vector empty and the address 0.
    if (parameters) {
        s.parameters.assign(parameters->begin(), parameters->end());
        s.parameters.push_back('\0');
    }
    // Must follow both the header copy, which would overwrite this word, and the push_back, which
    // may move the string.
    put_word(s.header.data(), layout::header::parameters, instance.parameters_address());
    put_word(s.context.data(), 0, kClickContextFiller[0]);
    put_word(s.context.data(), 4, kClickContextFiller[1]);
    put_word(s.context.data(), layout::click_context::gauge, instance.header_address());
    return instance;
}

uint32_t GaugeInstance::header_address() const {
    return address_of(state_->header.data());
}

uint32_t GaugeInstance::parameters_address() const {
    return state_->parameters.empty() ? 0 : address_of(state_->parameters.data());
}

uint32_t GaugeInstance::click_context_address() const {
    return address_of(state_->context.data());
}

// Read from the instance's copy, where module code writes it, not from the record decoded earlier.
uint32_t GaugeInstance::user_data() const {
    return live_word(header_address() + layout::header::user_data);
}

Error GaugeInstance::failure(std::string_view detail, std::string_view separator) const {
    return Error::at("GaugeHeader \"" + record_.gauge_name + "\" " + address_text(record_.address),
                     record_.address, detail, separator);
}

Status GaugeInstance::notify(uint32_t code, uint32_t extra) {
    if (record_.service_callback == 0) return {};
    const uint32_t arguments[] = {header_address(), code, extra};
    auto result = call_word(record_.service_callback, arguments, skew_);
    if (!result)
        return failure("service_callback: " + result.error().message, " ")
            .caused_by(result.error());
    // The callback's own return value is dropped; only a call that failed is reported.
    return {};
}

Result<uint32_t> GaugeInstance::click(uint32_t flags) {
    // The first child in list order decides: if it has no click_fn, the click fails and later
    // children are not tried.
    for (const MouseRectRecord& rect : record_.mouse_rects)
        if (rect.rect_kind == layout::mouse_rect::kind_child) return click_rect(rect, flags);
    return failure("no child MouseRect in the gauge's list");
}

Result<uint32_t> GaugeInstance::click_rect(const MouseRectRecord& rect, uint32_t flags) {
    if (rect.click_fn == 0)
        return failure("the MouseRect " + address_text(rect.address) +
                       " has no click_fn (event_id " + std::to_string(rect.event_id) + ")");
    const uint32_t arguments[] = {click_context_address(), flags};
    auto result = call_word(rect.click_fn, arguments, skew_);
    if (!result)
        return failure("click_fn: " + result.error().message, " ").caused_by(result.error());
    return result;
}

std::vector<uint8_t> GaugeInstance::own_bytes() const {
    std::vector<uint8_t> bytes(state_->header.begin(), state_->header.end());
    bytes.insert(bytes.end(), state_->context.begin(), state_->context.end());
    return bytes;
}

void GaugeInstance::put_own_bytes(std::span<const uint8_t> bytes) {
    // A wrong length changes nothing. The bytes include pointers to this instance's state, so put
    // back only what own_bytes took from the same instance.
    if (bytes.size() != state_->header.size() + state_->context.size()) return;
    std::memcpy(state_->header.data(), bytes.data(), state_->header.size());
    std::memcpy(state_->context.data(), bytes.data() + state_->header.size(),
                state_->context.size());
}

Result<uint32_t> GaugeInstance::first_resource_id() const {
    if (record_.elements.empty()) return failure("the gauge has no element");
    // The record holds the element's address; the word is fetched anew because module code may
    // have changed it since decoding.
    return live_word(record_.elements.front().address + layout::element::resource_id);
}

Result<uint32_t> GaugeInstance::first_help_id() const {
    if (record_.mouse_rects.empty()) return failure("the gauge has no MouseRect");
    return live_word(record_.mouse_rects.front().address + layout::mouse_rect::help_id);
}

}  // namespace host
