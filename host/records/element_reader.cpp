// Element records: the 60-byte ElementHeader, then the static image's or
// the needle's own fields, its failure list, its calibration array and its
// children.
//
// An element reached a second time is refused: a list that leads back to an
// element would never end, and one that names the same element many times
// would be read as a tree of copies that grows with every level. Failure
// lists are plain data and may be shared.
#include <set>

#include "records/gauge_records.h"
#include "records/record_lists.h"

namespace host {
namespace {

namespace el = layout::element;

// Element trees in gauges are one or two levels deep. Even without a
// repeated element, a long chain would recurse as deep as the image is long.
constexpr int kMaxDepth = 8;

struct TreeWalk {
    const ImageMemory& m;
    uint32_t header_version;
    std::set<uint32_t> reached;  // every element read so far
};

uint32_t static_image_size(uint32_t header_version) {
    return header_version == layout::header::version_800 ? layout::static_image::size_800
                                                         : layout::static_image::size_610;
}

Point point_at(const ImageMemory& m, uint32_t address) {
    return {m.i32(address), m.i32(address + 4)};
}

Status read_failures(const ImageMemory& m, ElementRecord& e) {
    namespace fb = layout::failure_binding;
    for (uint64_t at = e.failures;; at += fb::size) {
        std::string what = field_of("element", e.address, "failures") + " entry " +
                           std::to_string(e.failure_bindings.size());
        if (auto s = m.require(at, fb::size, what); !s) return s;
        uint32_t key = m.word(uint32_t(at) + fb::failure_key);
        if (key == 0) return {};
        e.failure_bindings.push_back({uint32_t(at), key, m.word(uint32_t(at) + fb::action)});
    }
}

Status read_calibration(const ImageMemory& m, ElementRecord& e) {
    namespace cp = layout::calibration_point;
    std::string what = field_of("NeedleElement", e.address, "calibration");
    if (auto s = m.require(e.calibration, uint64_t(e.calibration_count) * cp::size, what); !s)
        return s;
    for (uint32_t i = 0; i < e.calibration_count; ++i) {
        uint32_t at = e.calibration + i * cp::size;
        e.calibration_points.push_back({at, m.i32(at + cp::x), m.i32(at + cp::y),
                                        m.f64(at + cp::value), m.f64(at + cp::host_f64)});
    }
    return {};
}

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

// The element at `address`, on level `level` of its tree (the top is 1).
Result<ElementRecord> read_element_at(TreeWalk& walk, uint32_t address, int level) {
    const ImageMemory& m = walk.m;
    if (level > kMaxDepth)
        return m.error_at(record_at("element", address), address,
                          record_at("element", address) + ": the element tree is deeper than " +
                              std::to_string(kMaxDepth) + " levels");
    if (auto s = m.require(address, el::header_size, record_at("element", address)); !s)
        return s.error();
    ElementRecord e;
    e.address = address;
    e.element_kind = m.word(address + el::element_kind);
    uint32_t size = 0;
    if (e.element_kind == el::kind_static_image) {
        size = static_image_size(walk.header_version);
    } else if (e.element_kind == el::kind_needle) {
        size = layout::needle::size;
    } else {
        return m.error_at(record_at("element", address), address,
                          record_at("element", address) + ": unknown element_kind " +
                              std::to_string(e.element_kind));
    }
    std::string name = e.is_needle() ? "NeedleElement" : "StaticImageElement";
    if (auto s = m.require(address, size, record_at(name, address)); !s) return s.error();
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
    if (e.is_needle()) {
        read_needle_fields(m, e);
        if (auto s = read_calibration(m, e); !s) return s.error();
    } else {
        e.image_record = m.word(address + layout::static_image::image_record);
    }
    if (e.failures != 0) {
        if (auto s = read_failures(m, e); !s) return s.error();
    }
    if (e.next_elements != 0) {
        std::string list = field_of(name, address, "next_elements");
        auto children = read_pointer_list(m, e.next_elements, list, el::header_size);
        if (!children) return children.error();
        for (size_t i = 0; i < children->size(); ++i) {
            uint32_t child = (*children)[i];
            if (!walk.reached.insert(child).second)
                return m.error_at(record_at("element", child), child,
                                  record_at("element", child) + " is reached a second time, in " +
                                      list + " entry " + std::to_string(i));
            auto record = read_element_at(walk, child, level + 1);
            if (!record) return record;
            e.children.push_back(std::move(*record));
        }
    }
    return e;
}

}  // namespace

Result<ElementRecord> read_element(const ImageRange& image, uint32_t address,
                                   uint32_t header_version) {
    ImageMemory m(image);
    TreeWalk walk{m, header_version, {address}};
    return read_element_at(walk, address, 1);
}

Result<std::vector<ElementRecord>> read_element_trees(const ImageRange& image,
                                                      const std::vector<uint32_t>& elements,
                                                      uint32_t header_version,
                                                      const std::string& list) {
    ImageMemory m(image);
    TreeWalk walk{m, header_version, {}};
    std::vector<ElementRecord> trees;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (!walk.reached.insert(elements[i]).second)
            return m.error_at(record_at("element", elements[i]), elements[i],
                              record_at("element", elements[i]) + " is reached a second time, in " +
                                  list + " entry " + std::to_string(i));
        auto record = read_element_at(walk, elements[i], 1);
        if (!record) return record.error();
        trees.push_back(std::move(*record));
    }
    return trees;
}

}  // namespace host
