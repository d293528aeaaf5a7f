#include "image/loaded_images.h"

#include <atomic>
#include <iterator>
#include <map>
#include <mutex>

#include "core/hex.h"

namespace host {
namespace {

// Below this no system maps anything, so such an address is the same on
// every run: 0 for a null pointer, small numbers read as addresses.
constexpr uint32_t kUnmappedBelow = 0x10000;

struct Entry {
    ImageRange range;
    std::optional<Error> refusal;
};

struct Images {
    std::mutex lock;
    std::map<uint32_t, Entry> by_base;
    // Most processes map no read-only image; calls into module code then
    // take no lock.
    std::atomic<size_t> read_only{0};
};

Images& images() {
    static Images* all = new Images;  // never destroyed: modules may outlive static objects
    return *all;
}

// The image whose range, its end included, holds `address`; one that
// begins there before one that ends there. Called with the lock held.
const Entry* holding(const Images& all, uint32_t address) {
    auto after = all.by_base.upper_bound(address);
    if (after == all.by_base.begin()) return nullptr;
    const Entry& entry = std::prev(after)->second;
    return entry.range.holds(address) ? &entry : nullptr;
}

}  // namespace

void enter_loaded_image(const ImageRange& range, std::optional<Error> refusal) {
    Images& all = images();
    const std::lock_guard hold(all.lock);
    all.by_base[range.base] = {range, std::move(refusal)};
    size_t read_only = 0;
    for (const auto& [base, entry] : all.by_base) read_only += entry.refusal ? 1 : 0;
    all.read_only = read_only;
}

void withdraw_loaded_image(uint32_t base) {
    Images& all = images();
    const std::lock_guard hold(all.lock);
    all.by_base.erase(base);
    size_t read_only = 0;
    for (const auto& [at, entry] : all.by_base) read_only += entry.refusal ? 1 : 0;
    all.read_only = read_only;
}

Status refuse_if_read_only(uint32_t address) {
    Images& all = images();
    if (all.read_only == 0) return {};
    const std::lock_guard hold(all.lock);
    const Entry* entry = holding(all, address);
    if (entry && entry->refusal && entry->range.contains(address, 1)) return *entry->refusal;
    return {};
}

std::optional<uint32_t> told_address(uint32_t address) {
    Images& all = images();
    {
        const std::lock_guard hold(all.lock);
        if (const Entry* entry = holding(all, address)) return uint32_t(entry->range.told(address));
    }
    if (address < kUnmappedBelow) return address;
    return std::nullopt;
}

std::string address_text(uint32_t address) {
    const std::optional<uint32_t> told = told_address(address);
    return told ? hex(*told) : "an address outside every module";
}

}  // namespace host
