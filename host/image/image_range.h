// A loaded image's place in this process, and how its addresses are told.
//
// The loader maps a module wherever the system has room, so an address of
// this process says nothing that holds from one run to the next. Every
// message tells an address inside the image as it lies at the module's
// preferred base, as a disassembly of the file shows it; and a word read
// from the image as the file holds it: a word the loader relocated less the
// distance it moved the image, any other word as it stands. A number
// outside the image is then the same on every run whatever base the image
// got.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace host {

struct ImageRange {
    uint32_t base = 0;
    uint32_t size = 0;
    std::string name;  // the file, for messages
    // The module's preferred base, at which addresses are told; none for
    // bytes that are no module's (an address is then told as it is).
    std::optional<uint32_t> preferred_base;
    // The RVAs of the words the loader relocated, ascending; a word it
    // relocated twice (named twice by the relocation blocks) is here twice.
    std::span<const uint32_t> relocated;

    bool contains(uint64_t address, uint64_t length) const {
        return address >= base && address - base <= size && length <= size - (address - base);
    }
    // Inside the image or at its very end (where a list that runs off it stops).
    bool holds(uint64_t address) const { return address >= base && address - base <= size; }

    // An address inside the image (its end included) at the preferred base;
    // any other as it is.
    uint64_t told(uint64_t address) const;
    // The word `value` read at `held_at` as the file holds it, which is the
    // told address when it leads into the image.
    uint32_t as_in_file(uint32_t held_at, uint32_t value) const;
    // The same, in hex: "0x10003000".
    std::string address_text(uint64_t address) const;
    std::string word_text(uint32_t held_at, uint32_t value) const;

  private:
    // How many times the loader moved the word at `address`.
    uint32_t times_relocated(uint32_t address) const;
};

}  // namespace host
