// A version resource is a tree of nodes, each: length, value length, type
// (0 binary, 1 text), a NUL-terminated UTF-16 key, padding to 4 bytes, the
// value, padding, then child nodes up to the node's length.
#include "formats/version_info.h"

#include "core/byte_view.h"
#include "core/utf16.h"

namespace host {
namespace {

// Turns the bytes of a version resource into a VersionInfo. read_version_info first has read_node
// build the whole tree, each node holding offsets into the same bytes, and then picks the fixed
// information, strings and translations out of it. The ByteView must therefore stay alive while
// the tree is used. A damaged node anywhere, a wrong root key or missing fixed information fails
// the whole read, while absent string tables or translations merely leave their containers empty.
constexpr uint32_t kNodeHeaderSize = 6;
constexpr uint32_t kFixedInfoSize = 52;
constexpr uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr int kMaxDepth = 4;  // root, StringFileInfo, table, string

struct Node {
    uint64_t offset = 0;
    uint16_t length = 0;
    std::string key;
    uint64_t value_offset = 0;
    uint64_t value_size = 0;  // in bytes, within the node
    std::vector<Node> children;
};

// Rounds up to a multiple of 4, so 5 becomes 8 and 8 stays 8. Callers pass offsets from the start
// of the resource, so padding is measured from there and not from the node.
uint64_t align4(uint64_t n) {
    return (n + 3) & ~uint64_t(3);
}

// UTF-16 units from `offset` up to a NUL or `end`; `next` is set past the NUL.
std::vector<uint16_t> read_units(const ByteView& v, uint64_t offset, uint64_t end,
                                 uint64_t* next = nullptr) {
    std::vector<uint16_t> units;
    uint64_t at = offset;
    // A single odd byte before `end` is left unread, and text without a NUL simply stops there.
    for (; at + 2 <= end; at += 2) {
        uint16_t u = v.u16(at);
        if (u == 0) {
            at += 2;
            break;
        }
        units.push_back(u);
    }
    if (next) *next = at;
    return units;
}

Result<Node> read_node(const ByteView& v, uint64_t offset, uint64_t limit, int depth) {
    if (depth > kMaxDepth) return v.error("version resource nodes nest too deeply");
    if (offset + kNodeHeaderSize > limit)
        return v.error("version node at offset " + hex(offset) + " is cut short");
    Node n{.offset = offset, .length = v.u16(offset)};
    uint16_t value_length = v.u16(offset + 2);
    bool text = v.u16(offset + 4) == 1;
    uint64_t end = offset + n.length;
    // The minimum length also keeps the child loop below moving: a child at 92 with length 6 puts
    // the next one at 100, whereas length 0 would visit 92 forever.
    if (n.length < kNodeHeaderSize || end > limit)
        return v.error("version node at offset " + hex(offset) + " has length " + hex(n.length) +
                       " beyond its parent (end " + hex(limit) + ")");
    uint64_t after_key = 0;
    n.key = utf16_to_utf8(read_units(v, offset + kNodeHeaderSize, end, &after_key));
    // Padding after the key can reach past the node: a key ending at 38 aligns to 40 even if the
    // node ends at 38. Clamping to `end` keeps the unsigned subtraction below from wrapping.
    n.value_offset = std::min(align4(after_key), end);
    // Text lengths count characters; tools differ on whether they include
    // the NUL, so the text itself ends at its NUL or at the node's end.
    n.value_size =
        std::min<uint64_t>(text ? uint64_t(value_length) * 2 : value_length, end - n.value_offset);
    // Fewer than six bytes left cannot hold a node header and are taken as padding.
    for (uint64_t child = align4(n.value_offset + n.value_size); child + kNodeHeaderSize <= end;) {
        auto c = read_node(v, child, end, depth + 1);
        if (!c) return c;
        child = align4(child + c->length);
        n.children.push_back(std::move(*c));
    }
    return n;
}

// Each 32-bit word carries two parts, the high half first: 0x00010000 and 0x00000001 give 1, 0, 0,
// 1.
std::array<uint16_t, 4> version_words(const ByteView& v, uint64_t at) {
    uint32_t ms = v.u32(at);
    uint32_t ls = v.u32(at + 4);
    return {uint16_t(ms >> 16), uint16_t(ms), uint16_t(ls >> 16), uint16_t(ls)};
}

Status read_fixed_info(const ByteView& v, const Node& root, VersionInfo& info) {
    // The value size was already clipped to the node, so this one check covers every read below,
    // the last of which ends at byte 44.
    if (root.value_size < kFixedInfoSize)
        return v.error("version resource has no VS_FIXEDFILEINFO");
    uint64_t at = root.value_offset;
    if (v.u32(at) != kFixedInfoSignature)
        return v.error("VS_FIXEDFILEINFO signature is " + hex(v.u32(at)) + ", not 0xfeef04bd");
    info.file_version = version_words(v, at + 8);
    info.product_version = version_words(v, at + 16);
    info.file_flags_mask = v.u32(at + 24);
    info.file_flags = v.u32(at + 28);
    info.file_os = v.u32(at + 32);
    info.file_type = v.u32(at + 36);
    info.file_subtype = v.u32(at + 40);
    return {};
}

void read_string_tables(const ByteView& v, const Node& string_file_info, VersionInfo& info) {
    for (const Node& table : string_file_info.children) {
        // Tables with the same key merge, a later string replacing an earlier one of the same
        // name; a table without strings still gets an entry.
        auto& strings = info.string_tables[table.key];
        for (const Node& s : table.children) {
            strings[s.key] =
                utf16_to_utf8(read_units(v, s.value_offset, s.value_offset + s.value_size));
        }
    }
}

void read_translations(const ByteView& v, const Node& var_file_info, VersionInfo& info) {
    for (const Node& var : var_file_info.children) {
        if (var.key != "Translation") continue;
        // Each pair takes four bytes, language first, so an 8-byte value gives two translations; a
        // shorter remainder is ignored.
        for (uint64_t at = var.value_offset; at + 4 <= var.value_offset + var.value_size; at += 4)
            info.translations.push_back({v.u16(at), v.u16(at + 2)});
    }
}

}  // namespace

Result<VersionInfo> read_version_info(std::span<const uint8_t> bytes, std::string_view source) {
    ByteView v(bytes, std::string(source), "version resource", "offset");
    auto root = read_node(v, 0, v.size(), 0);
    if (!root) return root.error();
    if (root->key != "VS_VERSION_INFO")
        return v.error("version resource key is \"" + root->key + "\", not VS_VERSION_INFO");
    VersionInfo info;
    if (auto s = read_fixed_info(v, *root, info); !s) return s.error();
    // Children with other keys are skipped, and repeated blocks add to the same result.
    for (const Node& child : root->children) {
        if (child.key == "StringFileInfo") read_string_tables(v, child, info);
        if (child.key == "VarFileInfo") read_translations(v, child, info);
    }
    return info;
}

std::string version_text(const std::array<uint16_t, 4>& version) {
    return std::to_string(version[0]) + "." + std::to_string(version[1]) + "." +
           std::to_string(version[2]) + "." + std::to_string(version[3]);
}

}  // namespace host
