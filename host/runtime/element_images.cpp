/*
 * Gives an element a host record holding its bitmap's size and stores that record's address in the
 * element. A null or foreign element is refused before anything is written, while an unreadable
 * bitmap is reported after the write.
 */
#include "runtime/element_images.h"

#include "core/address.h"
#include "image/loaded_images.h"
#include "records/module_resources.h"
#include "records/record_layout.h"

namespace host {

std::optional<std::string> ElementImages::install(const LoadedModule* module, uint32_t element) {
    // Counts the bytes up to the end of image_record, the word written last, so the check covers
    // every access below.
    constexpr uint32_t kTouched = layout::static_image::image_record + 4;
    if (element == 0) return "install_elements received a null element";
    if (module && !module->contains(element, kTouched))
        return "install_elements received " + address_text(element) +
               ", which is not an element of " + module->file();
    auto& record = records_.emplace_back();
    // Zeroed first, so the size stays 0 x 0 when no bitmap can be read.
    record = {};
    std::optional<std::string> problem;
    if (module) {
        const uint32_t resource_id = read_word(element + layout::element::resource_id);
        if (auto bitmap = read_bitmap_resource(*module, resource_id)) {
            record[1] = bitmap->width();
            record[2] = bitmap->height();
        } else {
            problem = "install_elements: " + bitmap.error().text();
        }
    }
    write_word(element + layout::static_image::image_record, address_of(record.data()));
    return problem;
}

uint32_t ElementImages::last_record_address() const {
    return records_.empty() ? 0 : address_of(records_.back().data());
}

}  // namespace host
