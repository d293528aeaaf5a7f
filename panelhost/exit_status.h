// Exit statuses as grep and diff use them.
#pragma once

namespace panelhost {

inline constexpr int kNothingFound = 0;
inline constexpr int kFindings = 1;
inline constexpr int kBadInput = 2;

}  // namespace panelhost
