/*
 * Collects 32-bit pointers word by word up to a null, in list order and with duplicates kept. Each
 * slot is tested against the image's end and the entry limit before it is read, and a pointer that
 * is not null must then pass the budget and the check of its target. The first failure ends the
 * walk, and no partial list is returned.
 */
#include "records/record_lists.h"

namespace host {

Result<std::vector<uint32_t>> read_pointer_list(const ImageMemory& memory, uint32_t address,
                                                std::optional<uint32_t> held_at,
                                                std::string_view what, uint32_t entry_size,
                                                RecordBudget& budget) {
    std::vector<uint32_t> pointers;
    // A list inside its own record has no word pointing at it, so only its first four bytes are
    // required.
    if (auto s = held_at ? memory.require_pointer(address, 4, what, *held_at)
                         : memory.require(address, 4, what);
        !s)
        return s.error();
    const std::string list = memory.address_text(address);
    for (uint64_t slot = address;; slot += 4) {
        if (!memory.range().contains(slot, 4))
            return memory.error_at(
                what, address,
                std::string(what) + ": the list at " + list + " has no null end within the image");
        // After 4096 pointers the next slot is not read, so a null there comes too late; 4095
        // pointers and a null pass.
        if (pointers.size() == limits::kListEntries)
            return memory.error_at(what, address,
                                   std::string(what) + ": the list at " + list +
                                       " has no null end within " +
                                       std::to_string(limits::kListEntries) + " entries");
        uint32_t pointer = memory.word(uint32_t(slot));
        // The null itself takes nothing from the budget.
        if (pointer == 0) return pointers;
        std::string entry = std::string(what) + " entry " + std::to_string(pointers.size());
        if (auto s = budget.take(memory, uint32_t(slot), entry); !s) return s.error();
        if (auto s = memory.require_pointer(pointer, entry_size, entry, uint32_t(slot)); !s)
            return s.error();
        pointers.push_back(pointer);
    }
}

}  // namespace host
