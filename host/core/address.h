// Addresses in this 32-bit process as the words that module records hold,
// and back. Every pointer a module stores is such a word; this is the one
// place that turns words into pointers.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace host {

static_assert(sizeof(void*) == 4, "the host maps 32-bit modules into its own address space");

// Address of a function or object in this process, as a word.
inline uint32_t address_of(const void* pointer) {
    return uint32_t(reinterpret_cast<uintptr_t>(pointer));
}
// Any function pointer, whatever its calling convention.
template <class F>
requires std::is_function_v<F> uint32_t address_of(F* function) {
    return uint32_t(reinterpret_cast<uintptr_t>(function));
}

// The object at a word's address. The caller has checked that the address
// lies in memory it may touch (an image range, a host record).
template <class T>
T* pointer_to(uint32_t address) {
    return reinterpret_cast<T*>(uintptr_t(address));
}
// The word at an address, and a new one put there; byte copies, so any
// alignment is fine.
inline uint32_t read_word(uint32_t address) {
    uint32_t word;
    std::memcpy(&word, pointer_to<const void>(address), sizeof word);
    return word;
}
inline void write_word(uint32_t address, uint32_t word) {
    std::memcpy(pointer_to<void>(address), &word, sizeof word);
}

}  // namespace host
