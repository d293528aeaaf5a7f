// Parameter strings through the built Sarvek_Instr.gau. The first input byte
// picks one of the parameterised buttons; the rest, up to a NUL, is its
// parameter string, laid so that its NUL is the last readable byte before an
// unreadable page. The button is then told service code 2 twice and clicked
// twice, as a panel does. Invariants:
// - nothing faults, and nothing reads past the NUL;
// - the module writes only what a button may write: user_data of its
//   header, its element's resource_id and its first rectangle's help_id;
// - every host call is one the buttons make: toggle_panel_window, or
//   send_event with one of the buttons' events;
// - all of it matches the same command-language code built for this
//   process, run on the same string against a header of its own.
// A step count of "p" is cut to three digits in the mapping from input to
// string, so that one click sends at most 999 events.
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "gauge_header.h"
#include "gauge_records.h"
#include "module_linkage.h"
#include "records/record_layout.h"
#include "runtime/recording_host.h"
#include "runtime/serviced_driver.h"
#include "toggle_events.h"

namespace {

using fuzz::check;
using Call = std::array<uint32_t, 3>;  // slot, then the two argument words

constexpr size_t kStepDigits = 3;
constexpr size_t kStringPages = 16;
constexpr size_t kPage = 4096;

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The string of an input: up to its first NUL, each step count cut short.
std::string parameter_string(const uint8_t* data, size_t size) {
    std::string in(reinterpret_cast<const char*>(data), size);
    in = in.substr(0, in.find('\0'));
    std::string out;
    for (size_t i = 0; i < in.size();) {
        out += in[i];
        if (in[i++] != 'p') continue;
        while (i < in.size() && is_space(in[i])) out += in[i++];
        if (i < in.size() && (in[i] == '-' || in[i] == '+')) out += in[i++];
        size_t digits = 0;
        for (; i < in.size() && in[i] >= '0' && in[i] <= '9'; ++i) {
            if (digits++ < kStepDigits) out += in[i];
        }
    }
    return out;
}

// Readable pages followed by one that is not: a string placed at the end
// of the readable ones has nothing readable after its NUL.
char* guarded_pages() {
    void* pages = mmap(nullptr, (kStringPages + 1) * kPage, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    check(pages != MAP_FAILED, "no memory for the parameter strings");
    char* start = static_cast<char*>(pages);
    check(mprotect(start + kStringPages * kPage, kPage, PROT_NONE) == 0,
          "cannot protect the guard page");
    return start;
}

const char* place_before_guard(const std::string& text) {
    static char* const pages = guarded_pages();
    const size_t length = std::min(text.size(), kStringPages * kPage - 1);
    char* at = pages + kStringPages * kPage - (length + 1);
    std::memcpy(at, text.data(), length);
    at[length] = '\0';
    return at;
}

uint32_t word_at(uint32_t address) {
    uint32_t word;
    std::memcpy(&word, reinterpret_cast<const void*>(uintptr_t(address)), 4);
    return word;
}

void put_word(uint32_t address, uint32_t word) {
    std::memcpy(reinterpret_cast<void*>(uintptr_t(address)), &word, 4);
}

bool is_button_event(uint32_t id) {
    for (uint32_t known : {EV_WINDOW_OPEN, EV_WINDOW_CLOSE, EV_WINDOW_TOGGLE, EV_STEP_INCREASE,
                           EV_STEP_DECREASE, EV_STEP_ZERO, EV_SEAT_UP, EV_SEAT_DOWN}) {
        if (id == known) return true;
    }
    return false;
}

// ---- the built module, through the substitute host

struct Built {
    fuzz::BuiltModule module = fuzz::load_built("Sarvek_Instr");
    host::RecordingHost host{&module.image};
    std::vector<const host::GaugeHeaderRecord*> buttons;
    std::vector<uint8_t> image;  // the module's bytes as loaded

    Built() {
        auto installed = host.install(module.image);
        check(installed.ok(), installed.error().text());
        for (const auto& header : module.records.gauges) {
            const bool clickable =
                std::any_of(header.mouse_rects.begin(), header.mouse_rects.end(),
                            [](const auto& r) { return r.rect_kind == 2 && r.click_fn != 0; });
            if (header.service_callback && clickable) buttons.push_back(&header);
        }
        check(!buttons.empty(), "no parameterised button in Sarvek_Instr.gau");
        image.assign(begin(), begin() + module.image.image_size());
    }
    const uint8_t* begin() const {
        return reinterpret_cast<const uint8_t*>(uintptr_t(module.image.base()));
    }
};

struct Outcome {
    std::vector<Call> calls;
    uint32_t user_data = 0;
    uint32_t resource_id = 0;
    uint32_t help_id = 0;
};

// Whether `now` still holds the bytes of `before`, but for the words at the
// allowed offsets. Compared in stretches, not byte by byte, so that the
// fuzzer's comparison tracing does not see every byte.
void check_unchanged(const uint8_t* now, const uint8_t* before, size_t size,
                     std::vector<uint32_t> allowed, const std::string& what) {
    std::sort(allowed.begin(), allowed.end());
    size_t from = 0;
    allowed.push_back(uint32_t(size));
    for (uint32_t word : allowed) {
        const size_t to = std::min<size_t>(word, size);
        if (to > from && std::memcmp(now + from, before + from, to - from) != 0) {
            size_t at = from;
            while (now[at] == before[at]) ++at;
            fuzz::fail("the module wrote at byte " + std::to_string(at) + " of " + what);
        }
        from = std::max(from, std::min<size_t>(size_t(word) + 4, size));
    }
}

Outcome run_built(Built& built, const host::GaugeHeaderRecord& button, const char* parameters) {
    auto created = host::GaugeInstance::create(button, std::string());
    check(created.ok(), created.error().text());
    host::GaugeInstance& instance = *created;
    put_word(instance.header_address() + host::layout::header::parameters,
             host::address_of(parameters));
    const auto header_before =
        std::vector<uint8_t>(instance.header_bytes().begin(), instance.header_bytes().end());
    built.host.clear_calls();
    for (int i = 0; i < 2; ++i) check(instance.notify(2).ok(), "service code 2 failed");
    for (int i = 0; i < 2; ++i) {
        auto clicked = instance.click(CLICK_LEFT_SINGLE);
        check(clicked.ok(), clicked.error().text());
        check(*clicked == 0, "a click returned " + std::to_string(*clicked));
    }

    const uint32_t resource_id = button.elements.at(0).address + host::layout::element::resource_id;
    const uint32_t help_id = button.mouse_rects.at(0).address + host::layout::mouse_rect::help_id;
    Outcome outcome{{}, instance.user_data(), word_at(resource_id), word_at(help_id)};
    for (const host::ServiceCall& call : built.host.calls()) {
        if (call.slot == host::ServiceSlot::toggle_panel_window) {
            outcome.calls.push_back({35, call.arguments.at(0), 0});
        } else if (call.slot == host::ServiceSlot::send_event) {
            check(is_button_event(call.arguments.at(0)),
                  "send_event with unknown event " + std::to_string(call.arguments.at(0)));
            outcome.calls.push_back({36, call.arguments.at(0), call.arguments.at(1)});
        } else {
            fuzz::fail("the button called host service " + call.service);
        }
    }

    // Nothing else written, in the module or in the instance's header.
    const uint32_t base = built.module.image.base();
    check_unchanged(built.begin(), built.image.data(), built.image.size(),
                    {resource_id - base, help_id - base}, "its image");
    check_unchanged(instance.header_bytes().data(), header_before.data(), header_before.size(),
                    {host::layout::header::user_data}, "its header");
    // Back as loaded, so that every input starts from the same module.
    std::memcpy(reinterpret_cast<void*>(uintptr_t(resource_id)), &built.image[resource_id - base],
                4);
    std::memcpy(reinterpret_cast<void*>(uintptr_t(help_id)), &built.image[help_id - base], 4);
    return outcome;
}

// ---- the same code built for this process

std::vector<Call> native_calls;

uint32_t GAUGE_CALL __attribute__((force_align_arg_pointer)) native_toggle(int32_t id) {
    native_calls.push_back({35, uint32_t(id), 0});
    return 0;
}
uint32_t GAUGE_CALL __attribute__((force_align_arg_pointer)) native_send(uint32_t id, uint32_t v) {
    native_calls.push_back({36, id, v});
    return 0;
}

Outcome run_native(const std::string& name, const char* parameters) {
    static HostServiceTable table = [] {
        HostServiceTable t{};
        t.toggle_panel_window = native_toggle;
        t.send_event = native_send;
        return t;
    }();
    ImportTable.entries[0].table = &table;
    GaugeHeader* found = nullptr;
    for (GaugeHeader* const* g = Linkage.gauges; *g && !found; ++g) {
        if (name == (*g)->gauge_name) found = *g;
    }
    check(found != nullptr, "the native module has no gauge " + name);
    ServicedGaugeHeader copy = *serviced_header(found);
    copy.parameters = parameters;
    ElementHeader* image = copy.common.element_list[0];
    const uint32_t resource_id = image->resource_id;
    const uint32_t help_id = copy.mouse_rects[0].help_id;

    native_calls.clear();
    for (int i = 0; i < 2; ++i) copy.service_callback(&copy.common, 2, 0);
    const MouseRect* child = copy.mouse_rects;
    while (child->rect_kind != RECT_CHILD) ++child;
    ClickContext context{{0, 0}, &copy.common};
    for (int i = 0; i < 2; ++i) child->click_fn(&context, CLICK_LEFT_SINGLE);

    Outcome outcome{native_calls, copy.user_data, image->resource_id, copy.mouse_rects[0].help_id};
    image->resource_id = resource_id;
    copy.mouse_rects[0].help_id = help_id;
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Built built;
    if (size == 0) return 0;
    const host::GaugeHeaderRecord& button = *built.buttons[data[0] % built.buttons.size()];
    const char* parameters = place_before_guard(parameter_string(data + 1, size - 1));

    const Outcome module = run_built(built, button, parameters);
    const Outcome native = run_native(button.gauge_name, parameters);
    const std::string where = button.gauge_name + " with \"" + parameters + "\"";
    check(module.calls == native.calls,
          where + ": the module made " + std::to_string(module.calls.size()) +
              " host calls, the native build " + std::to_string(native.calls.size()) +
              ", or other ones");
    check(module.user_data == native.user_data, where + ": user_data differs");
    check(module.resource_id == native.resource_id, where + ": resource_id differs");
    check(module.help_id == native.help_id, where + ": help_id differs");
    return 0;
}
