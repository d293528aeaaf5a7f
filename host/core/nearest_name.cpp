/*
 * Picks the known name closest to a typed word by edit distance, within a limit set by the
 * candidate's length. A cheap length check comes before each distance table that the searches
 * build. The stricter search runs the plain one first, then goes over the candidates again to turn
 * down a tie.
 */
#include "core/nearest_name.h"

#include <algorithm>
#include <vector>

namespace host {
namespace {

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

std::size_t allowed_edits(std::string_view candidate) {
    if (candidate.size() <= 5) return 1;
    if (candidate.size() <= 8) return 2;
    return 3;
}

std::size_t length_gap(std::string_view a, std::string_view b) {
    return a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
}

}  // namespace

// Row i holds the distances from the first i characters of a to each prefix of b. For "pithc" and
// "pitch" the last cell sees the swapped pair and takes before[3] + 1 = 1, where substitutions
// would cost 2.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    // Three rows of the classic table: the one two back is needed for swaps.
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
                lower(a[i - 2]) == lower(b[j - 1]))
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        // The two swaps rotate the rows: previous becomes before, current becomes previous, and
        // the oldest is reused for the next pass. The finished row is therefore in previous, also
        // when a is empty and the loop never ran.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::optional<std::string_view> nearest_name(std::string_view word,
                                             std::span<const std::string_view> candidates) {
    std::optional<std::string_view> best;
    std::size_t best_distance = 0;
    for (std::string_view candidate : candidates) {
        std::size_t allowed = allowed_edits(candidate);
        // The distance is at least the difference in length.
        if (length_gap(word, candidate) > allowed) continue;
        std::size_t distance = edit_distance(word, candidate);
        // The strict comparison keeps the earlier candidate on a tie.
        if (distance <= allowed && (!best || distance < best_distance)) {
            best = candidate;
            best_distance = distance;
        }
    }
    return best;
}

std::optional<std::string_view> clearly_nearest_name(std::string_view word,
                                                     std::span<const std::string_view> candidates) {
    const std::optional<std::string_view> nearest = nearest_name(word, candidates);
    if (!nearest) return std::nullopt;
    const std::size_t distance = edit_distance(word, *nearest);
    // A repeat of the same name is no tie, but another spelling in different case is. A candidate
    // at this distance counts even if its own length would allow fewer edits.
    for (std::string_view candidate : candidates)
        if (candidate != *nearest && length_gap(word, candidate) <= distance &&
            edit_distance(word, candidate) == distance)
            return std::nullopt;
    return nearest;
}

}  // namespace host
