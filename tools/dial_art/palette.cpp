/*
 * Reduces the shown pixels of a drawing to at most 255 colours and stores them as palette indices.
 * to_indexed counts the colours, gives the key colours that occur their own entries, passes the
 * rest to median_cut and averages each box into one entry. A second pass maps each shown pixel to
 * its nearest entry. Both passes send the pixel through drawable first, so the colour looked up is
 * the colour that was counted.
 */
#include "palette.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <stdexcept>

namespace {

constexpr size_t kDrawnEntries = 255;  // every entry but the transparent one
constexpr Rgb kDarkestGrey = {1, 1, 1};

struct ColourCount {
    Rgb colour;
    uint64_t count;
};

using Box = std::vector<ColourCount>;

uint32_t packed(Rgb c) {
    return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

uint8_t channel(Rgb c, int which) {
    return which == 0 ? c.r : which == 1 ? c.g : c.b;
}

Rgb drawable(Rgb c) {
    return c == TRANSPARENT_BLACK ? kDarkestGrey : c;
}

// The widest channel of a box and its range.
std::pair<int, int> widest_channel(const Box& box) {
    // Starting at -1 lets a single-colour box report channel 0 with range 0, which median_cut
    // takes as nothing left to split. The box must not be empty, since lo and hi are dereferenced.
    // On a tie the earlier channel wins.
    std::pair<int, int> widest{0, -1};
    for (int which = 0; which < 3; ++which) {
        const auto [lo, hi] =
            std::minmax_element(box.begin(), box.end(), [which](auto& a, auto& b) {
                return channel(a.colour, which) < channel(b.colour, which);
            });
        const int range = channel(hi->colour, which) - channel(lo->colour, which);
        if (range > widest.second) widest = {which, range};
    }
    return widest;
}

// Splits the box with the widest spread at the count-weighted median until
// there are enough boxes or every box holds a single colour.
std::vector<Box> median_cut(Box all, size_t boxes_wanted) {
    std::vector<Box> boxes;
    if (all.empty() || boxes_wanted == 0) return boxes;
    boxes.push_back(std::move(all));
    while (boxes.size() < boxes_wanted) {
        size_t chosen = boxes.size();
        std::pair<int, int> chosen_channel{0, 0};
        for (size_t i = 0; i < boxes.size(); ++i) {
            const auto widest = widest_channel(boxes[i]);
            if (widest.second > chosen_channel.second) chosen = i, chosen_channel = widest;
        }
        if (chosen == boxes.size()) break;
        Box& box = boxes[chosen];
        const int which = chosen_channel.first;
        std::sort(box.begin(), box.end(), [which](const ColourCount& a, const ColourCount& b) {
            const int ca = channel(a.colour, which), cb = channel(b.colour, which);
            return ca != cb ? ca < cb : packed(a.colour) < packed(b.colour);
        });
        const uint64_t total = std::accumulate(box.begin(), box.end(), uint64_t(0),
                                               [](uint64_t n, auto& c) { return n + c.count; });
        uint64_t running = 0;
        // Both halves keep at least one colour, since split stays between 1 and size - 1. With
        // counts 1, 1 and 8 the total is 10: 1 * 2 < 10 moves split to 2, the bound stops it
        // there, and the 8 stands alone in the upper box.
        size_t split = 1;
        while (split < box.size() - 1 && (running += box[split - 1].count) * 2 < total) ++split;
        Box upper(box.begin() + long(split), box.end());
        box.resize(split);
        // This comes last because push_back may move the boxes in memory, after which the
        // reference box would dangle.
        boxes.push_back(std::move(upper));
    }
    return boxes;
}

Rgb mean_colour(const Box& box) {
    uint64_t n = 0, r = 0, g = 0, b = 0;
    for (const ColourCount& c : box) {
        n += c.count;
        r += c.colour.r * c.count;
        g += c.colour.g * c.count;
        b += c.colour.b * c.count;
    }
    // Adding n / 2 rounds to nearest: red 10 three times and 13 once gives (43 + 2) / 4 = 11. A
    // mean can round to black though no member is black, as with one each of (1, 0, 0), (0, 1, 0)
    // and (0, 0, 1), so it goes through drawable again.
    return drawable({uint8_t((r + n / 2) / n), uint8_t((g + n / 2) / n), uint8_t((b + n / 2) / n)});
}

uint8_t nearest_entry(const IndexedImage& image, int entries, Rgb c) {
    int best = 1;
    int best_distance = INT32_MAX;
    // Covers only the entries in use, so neither the transparent entry nor the white filler can be
    // chosen. Ties go to the lower index.
    for (int i = 1; i <= entries; ++i) {
        const Rgb p = image.palette[size_t(i)];
        const int dr = p.r - c.r, dg = p.g - c.g, db = p.b - c.b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < best_distance) best = i, best_distance = distance;
    }
    return uint8_t(best);
}

}  // namespace

IndexedImage to_indexed(const Artwork& art) {
    const int width = art.colour.width, height = art.colour.height;
    std::map<uint32_t, ColourCount> histogram;
    for (size_t i = 0; i < art.colour.pixels.size(); ++i) {
        if (!art.shown[i]) continue;
        const Rgb c = drawable(art.colour.pixels[i]);
        auto [entry, added] = histogram.try_emplace(packed(c), ColourCount{c, 0});
        ++entry->second.count;
    }

    std::vector<Rgb> entries;
    for (const Rgb& key : art.key_colours) {
        const Rgb c = drawable(key);
        if (histogram.contains(packed(c)) &&
            std::find(entries.begin(), entries.end(), c) == entries.end())
            entries.push_back(c);
    }
    // Past this check the subtraction below cannot wrap. With exactly 255 keys median_cut is asked
    // for 0 boxes and returns none, and the remaining colours go to their nearest key.
    if (entries.size() > kDrawnEntries)
        throw std::invalid_argument("more key colours than a palette holds");
    Box rest;
    for (const auto& [key, counted] : histogram) {
        if (std::find(entries.begin(), entries.end(), counted.colour) == entries.end())
            rest.push_back(counted);
    }
    for (const Box& box : median_cut(std::move(rest), kDrawnEntries - entries.size()))
        entries.push_back(mean_colour(box));

    IndexedImage image;
    image.width = width;
    image.height = height;
    image.palette.fill({255, 255, 255});
    image.palette[0] = TRANSPARENT_BLACK;
    std::copy(entries.begin(), entries.end(), image.palette.begin() + 1);
    image.pixels.assign(size_t(width) * height, 0);
    std::map<uint32_t, uint8_t> mapped;
    for (size_t i = 0; i < art.colour.pixels.size(); ++i) {
        if (!art.shown[i]) continue;
        const Rgb c = drawable(art.colour.pixels[i]);
        auto [entry, added] = mapped.try_emplace(packed(c), 0);
        if (added) entry->second = nearest_entry(image, int(entries.size()), c);
        image.pixels[i] = entry->second;
    }
    return image;
}
