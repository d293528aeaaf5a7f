// Why a path a designer typed leads nowhere, in the words of a file
// browser: the drive that is not there, the first folder on the way that
// is missing, or the name missing from a folder that exists. A typing
// mistake is usually one name, and naming it is what helps.
#pragma once

#include <string>
#include <string_view>

namespace host {

// "there is no drive Q:", "there is no folder \"Aircrafts\" in C:\\Sim",
// "there is no \"Notes.gau\" in C:\\Sim\\Gauges", "C:\\Sim\\a.txt is a
// file, not a folder"; empty when the path leads to something.
std::string why_missing(std::string_view path);

}  // namespace host
