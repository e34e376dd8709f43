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
        const float at = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
        const float below = std::floor(at);
        Tap& tap = taps[static_cast<std::size_t>(i)];
        tap.first = std::clamp(static_cast<int>(below), 0, from - 1);
        tap.second = std::clamp(static_cast<int>(below) + 1, 0, from - 1);
        tap.weight = static_cast<int>(std::lround((at - below) * 256.0f));
    }
    return taps;
}

int Blend(int a, int b, int weight) { return (a * (256 - weight) + b * weight + 128) >> 8; }

}  // namespace

MipmapChain::Level MipmapChain::Halve(const unsigned char* texels, int width, int height) {
    Level level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.texels.resize(static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height));
    const std::vector<Tap> across = Taps(width, level.width);
    const std::vector<Tap> down = Taps(height, level.height);
    unsigned char* out = level.texels.data();
    for (const Tap& row : down) {
        const unsigned char* top = texels + static_cast<std::size_t>(row.first) * static_cast<std::size_t>(width);
        const unsigned char* bottom = texels + static_cast<std::size_t>(row.second) * static_cast<std::size_t>(width);
        for (const Tap& column : across) {
            const int upper = Blend(top[column.first], top[column.second], column.weight);
            const int lower = Blend(bottom[column.first], bottom[column.second], column.weight);
            *out++ = static_cast<unsigned char>(Blend(upper, lower, row.weight));
        }
    }
    return level;
}

std::vector<MipmapChain::Level> MipmapChain::Below(const unsigned char* texels, int width, int height) {
    std::vector<Level> levels;
    while (width > 1 || height > 1) {
        levels.push_back(Halve(texels, width, height));
        texels = levels.back().texels.data();
        width = levels.back().width;
        height = levels.back().height;
    }
    return levels;
}

}  // namespace corvalen::platform
