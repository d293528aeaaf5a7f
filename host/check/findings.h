// Collects violations while the rules run: each is given the loaded
// address of the record it is about, which is turned here into the
// module's own address and a file offset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/image_places.h"
#include "check/violation.h"
#include "core/hex.h"
#include "image/pe_image.h"

namespace host {

class Findings {
  public:
    explicit Findings(const LoadedModule& module) : module_(module) {}

    const LoadedModule& module() const { return module_; }

    void add(std::string_view gauge, std::string_view record, std::optional<uint32_t> address,
             std::string_view rule, std::string message) {
        Violation v{module_.file(),    std::string(gauge), std::string(record), {}, {},
                    std::string(rule), std::move(message)};
        place(v, address);
        violations_.push_back(std::move(v));
    }

    // An address as the module's own, for messages.
    std::string where(uint32_t address) const { return hex(preferred_address(module_, address)); }

    // Rules left unapplied to a gauge or record, and why.
    void skip(std::string_view gauge, std::string_view record, std::optional<uint32_t> address,
              std::vector<std::string_view> rules, std::string reason) {
        SkippedRules s{module_.file(),   std::string(gauge), std::string(record), {}, {},
                       std::move(rules), std::move(reason)};
        place(s, address);
        skipped_.push_back(std::move(s));
    }

    std::vector<Violation> take() { return std::move(violations_); }
    std::vector<SkippedRules> take_skipped() { return std::move(skipped_); }
    size_t count() const { return violations_.size(); }

  private:
    // A loaded address told as the module's own and as a file offset.
    template <class Finding>
    void place(Finding& finding, std::optional<uint32_t> address) const {
        if (!address) return;
        finding.address = preferred_address(module_, *address);
        finding.file_offset = file_offset_of(module_, *address);
    }

    const LoadedModule& module_;
    std::vector<Violation> violations_;
    std::vector<SkippedRules> skipped_;
};

}  // namespace host
