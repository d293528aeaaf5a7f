// The bitmaps: every element's must be there, every one the module carries
// must draw, and pure black must mean what the host makes of it. Checking
// every carried bitmap, not only those the elements name at load time,
// covers the bitmaps a gauge's own code may choose later. Our own bitmaps'
// form and palettes are conventions of ours (rules.h).
#include <algorithm>
#include <map>

#include "check/rule_steps.h"
#include "check/rules.h"
#include "core/address.h"
#include "core/number_text.h"
#include "records/module_resources.h"

namespace host {
namespace {

// 40 bytes is the size of a plain BITMAPINFOHEADER, so a bitmap with the longer V4 or V5 header is
// reported by check_format.
constexpr uint32_t kInfoHeaderSize = 40;
constexpr size_t kFullPalette = 256;
// The same bit as IMAGE_TRANSPARENT in the element records.
constexpr uint32_t kTransparencyFlag = 1;
constexpr Rgb kPureBlack{0, 0, 0};

std::string bitmap_name(uint32_t id) {
    return "Bitmap " + std::to_string(id);
}

// The address of the resource's bytes, for the violation's place.
std::optional<uint32_t> resource_address(const LoadedModule& module, uint32_t id) {
    auto bytes = module.find_resource(kResourceBitmap, id);
    if (!bytes) return std::nullopt;
    return address_of(bytes->data());
}

// Stops at the first black pixel, so only a bitmap without one is read in full. A bitmap with no
// rows or no columns gives false.
bool has_pure_black_pixel(const DibBitmap& bitmap) {
    for (int32_t y = 0; y < bitmap.height(); ++y)
        for (int32_t x = 0; x < bitmap.width(); ++x)
            if (bitmap.rgb(x, y) == kPureBlack) return true;
    return false;
}

// The form our own bitmaps have (bitmap-form).
void check_form(uint32_t id, const DibBitmap& b, Findings& findings) {
    auto report = [&](std::string message) {
        findings.add("", bitmap_name(id), resource_address(findings.module(), id),
                     rule::bitmap_form, std::move(message));
    };
    if (b.header_size() != kInfoHeaderSize)
        report("header of " + std::to_string(b.header_size()) + " bytes, not " +
               std::to_string(kInfoHeaderSize));
    if (!b.bottom_up()) report("rows are stored top-down, not bottom-up");
    if (b.bits_per_pixel() != 8 && b.bits_per_pixel() != 24)
        report(count_text(b.bits_per_pixel(), "bit") + " a pixel, not 8 or 24");
    if (b.bits_per_pixel() == 24 && !b.palette().empty())
        report("a 24-bit bitmap carries a palette of " + std::to_string(b.palette().size()) +
               " entries");
    if (b.bits_per_pixel() == 8 && b.palette().size() != kFullPalette)
        report("an 8-bit bitmap with a palette of " + std::to_string(b.palette().size()) +
               " entries, not " + std::to_string(kFullPalette));
}

// "3, 9 and 17", the first few of many.
std::string entry_list(const std::vector<size_t>& entries) {
    constexpr size_t kShown = 8;
    std::string text;
    const size_t shown = std::min(entries.size(), kShown);
    for (size_t i = 0; i < shown; ++i) {
        if (i > 0) text += i + 1 == entries.size() ? " and " : ", ";
        text += std::to_string(entries[i]);
    }
    if (entries.size() > shown) text += " and " + std::to_string(entries.size() - shown) + " more";
    return text;
}

// Our palettes hold pure black at entry 0 alone (palette). Only the entries
// the pixels use count: the others are never drawn, whatever they hold.
void check_palette_black(uint32_t id, const DibBitmap& b, Findings& findings) {
    if (!b.has_palette_pixels()) return;
    auto report = [&](std::string message) {
        findings.add("", bitmap_name(id), resource_address(findings.module(), id), rule::palette,
                     std::move(message));
    };
    std::vector<bool> used(b.palette().size());
    for (int32_t y = 0; y < b.height(); ++y)
        for (int32_t x = 0; x < b.width(); ++x) used[*b.palette_index(x, y)] = true;
    if (used[0] && b.palette()[0] != kPureBlack)
        report("palette entry 0, which pixels use, is not pure black (0, 0, 0)");
    std::vector<size_t> black;
    for (size_t i = 1; i < used.size(); ++i)
        if (used[i] && b.palette()[i] == kPureBlack) black.push_back(i);
    if (!black.empty())
        report(std::string(black.size() == 1 ? "palette entry " : "palette entries ") +
               entry_list(black) + ", which pixels use, " + (black.size() == 1 ? "is" : "are") +
               " pure black too; pure black is entry 0 alone, the colour left undrawn");
}

}  // namespace

void check_bitmaps(const ModuleRecords& records, Findings& findings) {
    const LoadedModule& module = findings.module();
    std::map<uint32_t, Result<DibBitmap>> bitmaps;
    for (uint32_t id : module.resource_ids(kResourceBitmap)) {
        auto bitmap = read_bitmap_resource(module, id);
        auto bytes = module.find_resource(kResourceBitmap, id);
        if (bitmap) {
            check_form(id, *bitmap, findings);
            check_palette_black(id, *bitmap, findings);
        } else if (auto form = bytes ? DibBitmap::unsupported_format(*bytes) : std::nullopt) {
            // Windows draws it; this host cannot say more of it.
            findings.skip(
                "", bitmap_name(id), resource_address(module, id),
                {rule::bitmap_format, rule::bitmap_form, rule::transparency, rule::palette}, *form);
        } else {
            findings.add("", bitmap_name(id), resource_address(module, id), rule::bitmap_format,
                         "does not decode: " + bitmap.error().message);
        }
        bitmaps.emplace(id, std::move(bitmap));
    }
    for (const GaugeHeaderRecord& h : records.gauges) {
        for_each_element(h.elements, "", [&](const ElementRecord& e, const std::string& record) {
            if (!e.known_kind()) return;  // skipped, see check_element
            auto found = bitmaps.find(e.resource_id);
            if (found == bitmaps.end()) {
                findings.add(h.gauge_name, record, e.address + layout::element::resource_id,
                             rule::bitmap_present,
                             "resource_id " + std::to_string(e.resource_id) +
                                 " names no bitmap resource of the module");
                return;
            }
            const bool transparent = e.image_flags & kTransparencyFlag;
            if (transparent) return;
            if (e.is_needle())
                findings.add(h.gauge_name, record, e.address + layout::element::image_flags,
                             rule::transparency,
                             "a needle without the transparency flag draws its whole bitmap "
                             "over the dial");
            else if (found->second && has_pure_black_pixel(*found->second))
                findings.add(h.gauge_name, record, e.address + layout::element::image_flags,
                             rule::transparency,
                             "bitmap " + std::to_string(e.resource_id) +
                                 " holds pure black pixels, but the element lacks the "
                                 "transparency flag, so they are drawn black");
        });
    }
}

}  // namespace host
