/*
 * Keeps one process-wide table of address ranges, keyed by base, with an atomic count of its
 * entries beside it. Entering and withdrawing change both under the mutex. The query looks at the
 * count first and locks and searches only when it is not zero.
 */
#include "image/read_only_images.h"

#include <atomic>
#include <iterator>
#include <map>
#include <mutex>

namespace host {
namespace {

struct Entry {
    uint32_t size = 0;
    Error refusal;
};

struct Images {
    std::mutex lock;
    std::map<uint32_t, Entry> by_base;
    // Most processes hold none; calls into module code then take no lock.
    std::atomic<size_t> count{0};
};

Images& images() {
    static Images* all = new Images;  // never destroyed: modules may outlive static objects
    return *all;
}

}  // namespace

void enter_read_only_image(uint32_t base, uint32_t size, Error refusal) {
    Images& all = images();
    const std::lock_guard hold(all.lock);
    all.by_base[base] = {size, std::move(refusal)};
    all.count = all.by_base.size();
}

void withdraw_read_only_image(uint32_t base) {
    Images& all = images();
    const std::lock_guard hold(all.lock);
    all.by_base.erase(base);
    all.count = all.by_base.size();
}

Status refuse_if_read_only(uint32_t address) {
    Images& all = images();
    if (all.count == 0) return {};
    const std::lock_guard hold(all.lock);
    // The only candidate is the image with the highest base at or below the address.
    auto after = all.by_base.upper_bound(address);
    if (after == all.by_base.begin()) return {};
    const auto& [base, entry] = *std::prev(after);
    // Base 0x1000 with size 0x200 covers up to 0x11FF; 0x1200 passes.
    if (address - base < entry.size) return entry.refusal;
    return {};
}

}  // namespace host
