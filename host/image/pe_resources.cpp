// Step 6: the resource tree (type, then identifier, then language) flattened
// into one entry per resource. Only numeric types and identifiers are kept:
// the host looks bitmaps and the version resource up by number.
//
// Three levels alone do not bound the walk: the entries of every level may
// all lead to one shared directory, and the work would grow as the cube of
// their count. So the walk claims each directory's bytes and refuses a
// directory reached a second time or overlapping another; every entry is
// then read once, and the work is bounded by the size of the tree.
#include <iterator>
#include <map>

#include "image/pe_loader_steps.h"

namespace host {
namespace {

constexpr uint32_t kDirectoryHeaderSize = 16;
constexpr uint32_t kEntrySize = 8;
constexpr uint32_t kDataEntrySize = 16;
constexpr uint32_t kHighBit = 0x80000000;
constexpr int kLevels = 3;

struct Walk {
    const ByteView& image;
    ByteView tree;  // the resource directory; offsets are relative to its start
    uint32_t tree_rva;
    std::vector<ResourceEntry> entries;
    std::map<uint64_t, uint64_t> claimed;  // each directory walked: its first byte to its end
};

std::string entry_at(const Walk& walk, uint64_t entry) {
    return "entry at rva " + hex(walk.tree_rva + entry);
}

// Claims the bytes [offset, end) of the directory that the entry at `from`
// leads to. The root is claimed first, so it never fails and needs no `from`.
Status claim_directory(Walk& walk, uint64_t offset, uint64_t end, uint64_t from) {
    auto next = walk.claimed.lower_bound(offset);
    std::string directory = "resource directory at offset " + hex(offset);
    if (next != walk.claimed.end() && next->first == offset)
        return walk.image.error(directory + " is reached a second time, from the " +
                                entry_at(walk, from));
    auto overlapped = walk.claimed.end();
    if (next != walk.claimed.end() && next->first < end) overlapped = next;
    if (next != walk.claimed.begin() && std::prev(next)->second > offset)
        overlapped = std::prev(next);
    if (overlapped != walk.claimed.end())
        return walk.image.error(directory + " overlaps the one at offset " +
                                hex(overlapped->first) + ", reached from the " +
                                entry_at(walk, from));
    walk.claimed.emplace(offset, end);
    return {};
}

Status read_data_entry(Walk& walk, uint32_t offset, ResourceEntry entry) {
    if (auto s = walk.tree.require(offset, kDataEntrySize, "resource data entry"); !s) return s;
    entry.rva = walk.tree.u32(offset);
    entry.size = walk.tree.u32(offset + 4);
    entry.code_page = walk.tree.u32(offset + 8);
    std::string what = "resource data (type " + std::to_string(entry.type) + ", id " +
                       std::to_string(entry.id) + ")";
    if (auto s = walk.image.require(entry.rva, entry.size, what); !s) return s;
    walk.entries.push_back(entry);
    return {};
}

// The directory at `offset`, which the entry at `from` leads to.
Status read_directory(Walk& walk, uint32_t offset, int level, ResourceEntry path, uint64_t from) {
    if (auto s = walk.tree.require(offset, kDirectoryHeaderSize, "resource directory"); !s)
        return s;
    uint32_t count = uint32_t(walk.tree.u16(offset + 12)) + walk.tree.u16(offset + 14);
    uint64_t first = uint64_t(offset) + kDirectoryHeaderSize;
    uint64_t end = first + uint64_t(count) * kEntrySize;
    if (auto s = walk.tree.require(first, end - first, "resource entries"); !s) return s;
    if (auto s = claim_directory(walk, offset, end, from); !s) return s;
    for (uint32_t i = 0; i < count; ++i) {
        uint64_t entry = first + uint64_t(i) * kEntrySize;
        uint32_t key = walk.tree.u32(entry);
        uint32_t target = walk.tree.u32(entry + 4);
        if (key & kHighBit) continue;  // named, never looked up by this host
        (level == 0 ? path.type : level == 1 ? path.id : path.language) = key;
        bool subdirectory = target & kHighBit;
        if (subdirectory != (level + 1 < kLevels))
            return walk.image.error("resource " + entry_at(walk, entry) +
                                    (subdirectory ? " leads to a directory below level 3"
                                                  : " leads to data above level 3"));
        Status s = subdirectory ? read_directory(walk, target & ~kHighBit, level + 1, path, entry)
                                : read_data_entry(walk, target, path);
        if (!s) return s;
    }
    return {};
}

}  // namespace

Result<std::vector<ResourceEntry>> read_resources(const ByteView& image, const PeHeaders& headers) {
    const DataDirectory& directory = headers.directories[kResourceDirectory];
    if (directory.rva == 0 && directory.size == 0) return std::vector<ResourceEntry>{};
    if (auto s = image.require(directory.rva, directory.size, "resource directory"); !s)
        return s.error();
    Walk walk{image,
              ByteView(image.slice(directory.rva, directory.size), image.source(),
                       "resource directory", "offset"),
              directory.rva,
              {},
              {}};
    if (auto s = read_directory(walk, 0, 0, {}, 0); !s) return s.error();
    return std::move(walk.entries);
}

}  // namespace host
