// Collects violations while the rules run: each is given the loaded
// address of the record it is about, which is turned here into the
// module's own address and a file offset. A violation or skipped rule of a
// rule the check does not apply (our own modules' conventions, unless
// asked for) is dropped here, so that the rules need not know which apply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/image_places.h"
#include "check/rules.h"
#include "check/violation.h"
#include "core/hex.h"
#include "image/pe_image.h"

namespace host {

class Findings {
  public:
    Findings(const LoadedModule& module, bool own_conventions)
        : module_(module), own_conventions_(own_conventions) {}

    const LoadedModule& module() const { return module_; }

    bool applies(std::string_view rule) const {
        return own_conventions_ || rule::set_of(rule) == rule::RuleSet::host;
    }

    void add(std::string_view gauge, std::string_view record, std::optional<uint32_t> address,
             std::string_view rule, std::string message) {
        if (!applies(rule)) return;
        Violation v{module_.file(),    std::string(gauge), std::string(record), {}, {},
                    std::string(rule), std::move(message)};
        place(v, address);
        violations_.push_back(std::move(v));
    }

    // An address as the module's own, for messages.
    std::string where(uint32_t address) const { return module_.range().address_text(address); }
    // A word read at `held_at`, as the module's file holds it.
    std::string word(uint32_t held_at, uint32_t value) const {
        return module_.range().word_text(held_at, value);
    }

    // Rules left unapplied to a gauge or record, and why; only those the
    // check applies are said.
    void skip(std::string_view gauge, std::string_view record, std::optional<uint32_t> address,
              std::vector<std::string_view> rules, std::string reason) {
        std::erase_if(rules, [this](std::string_view r) { return !applies(r); });
        if (rules.empty()) return;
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
        finding.address = module_.preferred_address(*address);
        finding.file_offset = file_offset_of(module_, *address);
    }

    const LoadedModule& module_;
    bool own_conventions_;
    std::vector<Violation> violations_;
    std::vector<SkippedRules> skipped_;
};

}  // namespace host
