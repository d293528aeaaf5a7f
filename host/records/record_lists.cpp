#include "records/record_lists.h"

namespace host {

Result<std::vector<uint32_t>> read_pointer_list(const ImageMemory& memory, uint32_t address,
                                                std::string_view what, uint32_t entry_size) {
    std::vector<uint32_t> pointers;
    for (uint64_t slot = address;; slot += 4) {
        if (!memory.range().contains(slot, 4))
            return memory.error(std::string(what) + ": the list at " + hex(address) +
                                " has no null end within the image");
        uint32_t pointer = memory.word(uint32_t(slot));
        if (pointer == 0) return pointers;
        std::string entry = std::string(what) + " entry " + std::to_string(pointers.size());
        if (auto s = memory.require(pointer, entry_size, entry); !s) return s.error();
        pointers.push_back(pointer);
    }
}

}  // namespace host
