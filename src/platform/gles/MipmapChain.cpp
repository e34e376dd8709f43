/*
 * Builds each smaller level by working out, once per axis, which two source texels every
 * destination column and row blends, then running one block routine over those tables. A full
 * build passes the whole level as the block, while a partial update first finds the columns and
 * rows whose sources overlap the change. Both share the same tables and arithmetic, so an updated
 * block matches a fresh build byte for byte.
 */
#include "platform/gles/MipmapChain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace corvalen::platform {

namespace {

// Where each texel of the smaller size samples the larger one along one axis: the first of the two texels it blends
// (clamped to the edge) and the second's weight in 256ths.
struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;
};

std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    const float scale = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        // Halving 8 to 4 puts texel 0 at 0.5, an even blend of 0 and 1. Going from 5 to 2 puts
        // texel 1 at 3.25, so it takes 3 and 4 with weight 64.
        const float at = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        const float below = std::floor(at);
        Tap& tap = taps[static_cast<std::size_t>(i)];
        tap.first = std::clamp(static_cast<int>(below), 0, from - 1);
        // With a single source texel both taps land on it, so that axis passes through unchanged.
        tap.second = std::clamp(static_cast<int>(below) + 1, 0, from - 1);
        tap.weight = static_cast<int>(std::lround((at - below) * 256.0f));
    }
    return taps;
}

// Adding 128 rounds to nearest: 10 and 21 at weight 128 give 4096 >> 8 = 16. The result lies
// between a and b, so it still fits a byte.
int Blend(int a, int b, int weight) { return (a * (256 - weight) + b * weight + 128) >> 8; }

// The smaller level's texels [x0, x1) x [y0, y1) from the level above (width texels a row).
void HalveBlock(const unsigned char* texels, int width, const std::vector<Tap>& across, const std::vector<Tap>& down,
                const MipmapChain::Block& block, MipmapChain::Level& level) {
    for (int y = block.y0; y < block.y1; ++y) {
        const Tap& row = down[static_cast<std::size_t>(y)];
        const unsigned char* top = texels + static_cast<std::size_t>(row.first) * static_cast<std::size_t>(width);
        const unsigned char* bottom = texels + static_cast<std::size_t>(row.second) * static_cast<std::size_t>(width);
        unsigned char* out = level.texels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(level.width);
        for (int x = block.x0; x < block.x1; ++x) {
            const Tap& column = across[static_cast<std::size_t>(x)];
            const int upper = Blend(top[column.first], top[column.second], column.weight);
            const int lower = Blend(bottom[column.first], bottom[column.second], column.weight);
            out[x] = static_cast<unsigned char>(Blend(upper, lower, row.weight));
        }
    }
}

// The run of smaller texels whose taps read any of the larger texels [from, to): the taps only move forwards.
void Reaching(const std::vector<Tap>& taps, int from, int to, int& first, int& last) {
    // For 8 to 4, a change to [3, 4) gives the run [1, 2). For 5 to 2, texel 2 is read by no tap,
    // so a change to it alone gives an empty run.
    first = 0;
    while (first < static_cast<int>(taps.size()) && taps[static_cast<std::size_t>(first)].second < from) {
        ++first;
    }
    last = first;
    while (last < static_cast<int>(taps.size()) && taps[static_cast<std::size_t>(last)].first < to) {
        ++last;
    }
}

}  // namespace

MipmapChain::Level MipmapChain::Halve(const unsigned char* texels, int width, int height) {
    Level level;
    // Odd sizes round down, and a side that has reached 1 stays there while the other goes on
    // shrinking.
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.texels.resize(static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height));
    HalveBlock(texels, width, Taps(width, level.width), Taps(height, level.height),
               Block{0, 0, level.width, level.height}, level);
    return level;
}

MipmapChain::Block MipmapChain::Redo(const unsigned char* texels, int width, int height, const Block& changed,
                                     Level& level) {
    if (changed.Empty()) {
        return {};
    }
    // The tables follow level's own size, so level must already be the Halve of a texture of this
    // width and height.
    const std::vector<Tap> across = Taps(width, level.width);
    const std::vector<Tap> down = Taps(height, level.height);
    Block block;
    Reaching(across, changed.x0, changed.x1, block.x0, block.x1);
    Reaching(down, changed.y0, changed.y1, block.y0, block.y1);
    HalveBlock(texels, width, across, down, block, level);
    // This block can serve as the change when the next level down is redone.
    return block;
}

std::vector<MipmapChain::Level> MipmapChain::Below(const unsigned char* texels, int width, int height) {
    std::vector<Level> levels;
    while (width > 1 || height > 1) {
        levels.push_back(Halve(texels, width, height));
        // The next round reads from the level just stored; the pointer is taken afresh each time
        // because the list grows.
        texels = levels.back().texels.data();
        width = levels.back().width;
        height = levels.back().height;
    }
    return levels;
}

}  // namespace corvalen::platform
