// "Did you mean": the known name closest to a word a person typed, so that a
// finding can name the key, section or window name that was probably meant.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace host {

// Edit distance between a and b ignoring ASCII case: insertions, deletions,
// substitutions and swaps of two neighbouring characters each count one
// (optimal string alignment), since those are the typos people make.
std::size_t edit_distance(std::string_view a, std::string_view b);

// The candidate nearest to word, if it is close enough to be a likely typo:
// at most one edit for names of up to five characters, two up to eight, and
// three beyond. An exact match ignoring case counts (distance 0), so
// "gps_panel" finds "GPS_PANEL". Ties go to the earlier candidate. Words much
// longer than every candidate are not compared at all, so a huge input
// costs nothing.
std::optional<std::string_view> nearest_name(std::string_view word,
                                             std::span<const std::string_view> candidates);

// The candidate nearest_name finds, when no other candidate is as near: a
// name that can be put in place of the word (a fix), where a tie leaves
// the choice to the person.
std::optional<std::string_view> clearly_nearest_name(std::string_view word,
                                                     std::span<const std::string_view> candidates);

}  // namespace host
