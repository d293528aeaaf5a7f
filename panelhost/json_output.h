// The JSON documents panelhost prints (inspect, check and panel --json), with
// a two-space indent. Names and strings a module holds are its bytes, and a
// damaged or foreign module's need not be UTF-8, which JSON cannot carry:
// each byte that is not part of a well-formed character is printed as
// U+FFFD, as panelhost serve answers too.
#pragma once

#include <string>

namespace panelhost {

template <class Json>
std::string json_document(const Json& document) {
    return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace panelhost
