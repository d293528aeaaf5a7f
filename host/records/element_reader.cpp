// Element records: the 60-byte ElementHeader, then the static image's or
// the needle's own fields, its failure list, its calibration array and its
// children. An element of a kind the host does not know keeps its
// ElementHeader, whose next_elements still leads to its children.
//
// An element reached a second time is refused: a list that leads back to an
// element would never end, and one that names the same element many times
// would be read as a tree of copies that grows with every level. Failure
// lists are plain data and may be shared.
#include <algorithm>
#include <set>

#include "records/gauge_records.h"
#include "records/record_lists.h"

namespace host {
namespace {

namespace el = layout::element;

// What one walk shares down its recursion. `reached` only grows, so it catches a repeat anywhere
// in the walk; `ancestors` grows and shrinks with the descent, and tells a cycle from a mere
// repeat. The budget is held by reference, so a caller can spend one budget over several reads.
struct TreeWalk {
    const ImageMemory& m;
    uint32_t header_version;
    RecordBudget& budget;
    std::set<uint32_t> reached;       // every element read so far
    std::vector<uint32_t> ancestors;  // the elements above the one being read
};

// Every version other than version_800 gets the 610 size.
uint32_t static_image_size(uint32_t header_version) {
    return header_version == layout::header::version_800 ? layout::static_image::size_800
                                                         : layout::static_image::size_610;
}

Point point_at(const ImageMemory& m, uint32_t address) {
    return {m.i32(address), m.i32(address + 4)};
}

// Collects bindings until an entry whose key is 0. The caller has made sure that `failures` is not
// 0.
Status read_failures(TreeWalk& walk, ElementRecord& e) {
    namespace fb = layout::failure_binding;
    const ImageMemory& m = walk.m;
    // Counted in 64 bits, so that stepping past the last 32-bit address does not wrap round to a
    // low one.
    for (uint64_t at = e.failures;; at += fb::size) {
        std::string what = m.field_of("element", e.address, "failures") + " entry " +
                           std::to_string(e.failure_bindings.size());
        // The first entry is where the element's field leads.
        const uint32_t held_at = at == e.failures ? e.address + el::failures : uint32_t(at);
        // Each entry is checked before its key is read, the closing one included, since nothing
        // tells the list's length in advance.
        if (auto s = m.require_pointer(at, fb::size, what, held_at); !s) return s;
        uint32_t key = m.word(uint32_t(at) + fb::failure_key);
        if (key == 0) return {};
        // Tested after the end marker, so a list of exactly kFailureBindings entries followed by
        // its end is still accepted. The end itself takes nothing from the budget.
        if (e.failure_bindings.size() == limits::kFailureBindings)
            return m.error_at(what, uint32_t(at),
                              m.field_of("element", e.address, "failures") +
                                  ": the list has no all-zero end within " +
                                  std::to_string(limits::kFailureBindings) + " bindings");
        if (auto s = walk.budget.take(m, uint32_t(at), what); !s) return s;
        e.failure_bindings.push_back({uint32_t(at), key, m.word(uint32_t(at) + fb::action)});
    }
}

// Unlike the failure list, this array has a count and no end marker. Needs the fields that
// read_needle_fields sets.
Status read_calibration(TreeWalk& walk, ElementRecord& e) {
    namespace cp = layout::calibration_point;
    const ImageMemory& m = walk.m;
    std::string what = m.field_of("NeedleElement", e.address, "calibration");
    // The count comes from the image, so it is bounded before it sizes a range or drives the loop.
    if (e.calibration_count > limits::kCalibrationPoints)
        return m.error_at(what, e.address + layout::needle::calibration_count,
                          what + ": calibration_count " + std::to_string(e.calibration_count) +
                              " is absurd; no needle has more than " +
                              std::to_string(limits::kCalibrationPoints) + " points");
    // The whole array is checked at once, with its size multiplied in 64 bits so that it cannot
    // overflow; the loop below then reads without further range checks.
    if (auto s = m.require_pointer(e.calibration, uint64_t(e.calibration_count) * cp::size, what,
                                   e.address + layout::needle::calibration);
        !s)
        return s;
    for (uint32_t i = 0; i < e.calibration_count; ++i) {
        uint32_t at = e.calibration + i * cp::size;
        if (auto s = walk.budget.take(m, at, what); !s) return s;
        e.calibration_points.push_back({at, m.i32(at + cp::x), m.i32(at + cp::y),
                                        m.f64(at + cp::value), m.f64(at + cp::host_f64)});
    }
    return {};
}

// Checks no range itself: read_element_at must first have required the full needle size at this
// address.
void read_needle_fields(const ImageMemory& m, ElementRecord& e) {
    namespace nd = layout::needle;
    namespace vs = layout::value_source;
    uint32_t source = e.address + nd::source;
    e.source = {source,
                m.word(source + vs::token),
                m.word(source + vs::host_word_a),
                m.word(source + vs::host_word_b),
                m.f64(source + vs::value),
                m.f64(source + vs::host_value)};
    e.source_callback = m.word(e.address + nd::source_callback);
    e.calibration = m.word(e.address + nd::calibration);
    e.calibration_count = m.word(e.address + nd::calibration_count);
    e.needle_rate = m.i32(e.address + nd::needle_rate);
}

// The record's name for messages, chosen by kind; an unknown kind goes by the header it is read
// as.
std::string record_name(const ElementRecord& e) {
    if (e.is_needle()) return "NeedleElement";
    if (e.is_static_image()) return "StaticImageElement";
    return "ElementHeader";
}

// An element listed in `list` at `entry`, where the walk reaches it.
Status refuse_repeat(TreeWalk& walk, uint32_t element, const std::string& list, size_t entry) {
    // insert reports whether the address was new, so one call both tests and records it. If A
    // lists B twice, entry 0 records B and entry 1 is refused as a plain repeat; if B lists A, A
    // is also among the ancestors and the message calls it a cycle.
    if (walk.reached.insert(element).second) return {};
    const bool cycle =
        std::find(walk.ancestors.begin(), walk.ancestors.end(), element) != walk.ancestors.end();
    return walk.m.error_at(walk.m.record_at("element", element), element,
                           walk.m.record_at("element", element) + " is reached a second time, in " +
                               list + " entry " + std::to_string(entry) +
                               (cycle ? ": the list leads back up its own tree, a cycle" : ""));
}

Result<ElementRecord> read_element_at(TreeWalk& walk, uint32_t address);

Status read_children(TreeWalk& walk, ElementRecord& e) {
    const ImageMemory& m = walk.m;
    std::string list = m.field_of(record_name(e), e.address, "next_elements");
    // The list is read in full before any child is, so a bad list fails before the descent starts.
    auto children = read_pointer_list(m, e.next_elements, e.address + el::next_elements, list,
                                      el::header_size, walk.budget);
    if (!children) return children.error();
    // Pushed before the children are looked at, so that an element listing itself is reported as a
    // cycle.
    walk.ancestors.push_back(e.address);
    for (size_t i = 0; i < children->size(); ++i) {
        const uint32_t child = (*children)[i];
        // Must come before the recursion: it is what stops a cycle from being followed.
        if (auto s = refuse_repeat(walk, child, list, i); !s) return s;
        auto record = read_element_at(walk, child);
        if (!record) return record.error();
        e.children.push_back(std::move(*record));
    }
    // The error returns above skip this, which does no harm because an error ends the whole walk.
    walk.ancestors.pop_back();
    return {};
}

// The element at `address`, below walk.ancestors.
Result<ElementRecord> read_element_at(TreeWalk& walk, uint32_t address) {
    const ImageMemory& m = walk.m;
    // The number of ancestors is the element's depth, with a root at 0. Were the limit 3, depths 0
    // to 2 would be read and depth 3 refused, which also bounds this function's recursion.
    if (walk.ancestors.size() >= size_t(limits::kTreeDepth))
        return m.error_at(m.record_at("element", address), address,
                          m.record_at("element", address) + ": the element tree is deeper than " +
                              std::to_string(limits::kTreeDepth) + " levels");
    // Checked in two steps: the header first, since the kind stored in it decides how large the
    // whole record is, then that full size below.
    if (auto s = m.require(address, el::header_size, m.record_at("element", address)); !s)
        return s.error();
    if (auto s = walk.budget.take(m, address, m.record_at("element", address)); !s)
        return s.error();
    ElementRecord e;
    e.address = address;
    e.element_kind = m.word(address + el::element_kind);
    const uint32_t size = e.is_static_image() ? static_image_size(walk.header_version)
                          : e.is_needle()     ? layout::needle::size
                                              : el::header_size;
    const std::string name = record_name(e);
    if (auto s = m.require(address, size, m.record_at(name, address)); !s) return s.error();
    // The record's raw bytes are kept beside the decoded fields, over the size its kind gave: for
    // an unknown kind, the header alone.
    e.bytes = m.bytes(address, size);
    e.resource_id = m.word(address + el::resource_id);
    e.position = point_at(m, address + el::position);
    e.host_xy = point_at(m, address + el::host_xy);
    e.pivot = point_at(m, address + el::pivot);
    e.gauge = m.word(address + el::gauge);
    e.host_link = m.word(address + el::host_link);
    e.next_elements = m.word(address + el::next_elements);
    e.failures = m.word(address + el::failures);
    e.image_flags = m.word(address + el::image_flags);
    // The order matters: the calibration pointer and count are decoded first, then followed.
    if (e.is_needle()) {
        read_needle_fields(m, e);
        if (auto s = read_calibration(walk, e); !s) return s.error();
    } else if (e.is_static_image()) {
        e.image_record = m.word(address + layout::static_image::image_record);
    }
    // A zero pointer means no list, for failures and children alike, and leaves the vector empty.
    if (e.failures != 0) {
        if (auto s = read_failures(walk, e); !s) return s.error();
    }
    // Children are read last, once this element's own record has passed its checks.
    if (e.next_elements != 0) {
        if (auto s = read_children(walk, e); !s) return s.error();
    }
    return e;
}

}  // namespace

Result<ElementRecord> read_element(const ImageRange& image, uint32_t address,
                                   uint32_t header_version) {
    ImageMemory m(image);
    RecordBudget budget;
    // The starting address counts as reached from the outset, since no list names it here; a
    // descendant that leads back to it is then refused. The budget is new for each call.
    TreeWalk walk{m, header_version, budget, {address}, {}};
    return read_element_at(walk, address);
}

Result<std::vector<ElementRecord>> read_element_trees(const ImageRange& image,
                                                      const std::vector<uint32_t>& elements,
                                                      uint32_t header_version,
                                                      const std::string& list,
                                                      RecordBudget& budget) {
    ImageMemory m(image);
    // One walk serves all the trees, so an element may appear in only one of them. With elements
    // {A, B} and B also a child of A, reading A records B, and entry 1 is then refused, without
    // the cycle note because `ancestors` is empty between trees.
    TreeWalk walk{m, header_version, budget, {}, {}};
    std::vector<ElementRecord> trees;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (auto s = refuse_repeat(walk, elements[i], list, i); !s) return s.error();
        // The first failure ends the read and drops the trees already built; the caller gets all
        // of them or an error.
        auto record = read_element_at(walk, elements[i]);
        if (!record) return record.error();
        trees.push_back(std::move(*record));
    }
    return trees;
}

}  // namespace host
