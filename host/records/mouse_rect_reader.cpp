// A MouseRect list: 44-byte entries up to the one of kind 0, an entry of a
// kind the host does not know kept as it is (records/unread_parts.h).
#include "records/gauge_records.h"
#include "records/record_lists.h"

namespace host {

// The end entry is pushed before its kind is tested, so a successful result is never empty and its
// last element has kind 0. Each entry, the end one too, takes a record from the caller's budget.
Result<std::vector<MouseRectRecord>> read_mouse_rects(const ImageRange& image, uint32_t address,
                                                      RecordBudget& budget) {
    namespace mr = layout::mouse_rect;
    ImageMemory m(image);
    std::vector<MouseRectRecord> rects;
    // The address is 64 bits wide so that stepping past the top of the 32-bit space cannot wrap to
    // a low address; it is narrowed only once require has accepted the entry.
    for (uint64_t at = address;; at += mr::size) {
        std::string what =
            m.record_at("MouseRect list", address) + " entry " + std::to_string(rects.size());
        const std::string list = m.record_at("MouseRect list", address);
        // The first entry skips this test, so a bad list address gets the error of require; later
        // entries that run out of image are reported against the list's start.
        if (!rects.empty() && !m.range().contains(at, mr::size))
            return m.error_at(list, address, list + ": no end entry within the image");
        if (auto s = m.require(at, mr::size, what); !s) return s.error();
        uint32_t a = uint32_t(at);
        // Tested before the entry is read: an end entry at index 4095 is accepted, but at index
        // 4096 it is not looked at.
        if (rects.size() == limits::kMouseRects)
            return m.error_at(
                list, address,
                list + ": no end entry within " + std::to_string(limits::kMouseRects) + " entries");
        if (auto s = budget.take(m, a, what); !s) return s.error();
        MouseRectRecord r{
            .address = a,
            .rect_kind = m.word(a + mr::rect_kind),
            .box = {m.i32(a + mr::box), m.i32(a + mr::box + 4), m.i32(a + mr::box + 8),
                    m.i32(a + mr::box + 12)},
            .cursor = m.i32(a + mr::cursor),
            .help_id = m.word(a + mr::help_id),
            .click_flags = m.word(a + mr::click_flags),
            .event_id = m.word(a + mr::event_id),
            .click_fn = m.word(a + mr::click_fn),
            .rect_data = m.word(a + mr::rect_data),
        };
        rects.push_back(r);
        if (r.rect_kind == mr::kind_end) return rects;
    }
}

// Gives this one list a fresh budget of 131072 records, so the limit of 4096 entries is met first.
Result<std::vector<MouseRectRecord>> read_mouse_rects(const ImageRange& image, uint32_t address) {
    RecordBudget budget;
    return read_mouse_rects(image, address, budget);
}

}  // namespace host
