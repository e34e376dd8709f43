// A pixel is covered when its centre lies inside the quad; OpenGL's rasterizers snap corners to a sub-pixel grid
// (Mesa's to a 256th of a pixel), so a centre nearer an edge than Margin is counted as both possibly in and
// possibly out: marked by nothing, and asked about by anything that reaches it.
#include "platform/gles/CoverageMask.h"

#include <algorithm>
#include <cmath>

namespace corvalen::platform {

namespace {

constexpr float Margin = 1.0f / 64.0f;

// The bits of pixels first..last of one 64-pixel word at its column.
std::uint64_t WordBits(int word, int first, int last) {
    const int low = std::max(first - word * 64, 0);
    const int high = std::min(last - word * 64, 63);
    const std::uint64_t upTo = high == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (high + 1)) - 1;
    return upTo & ~((std::uint64_t{1} << low) - 1);
}

}  // namespace

void CoverageMask::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    words_ = (width_ + 63) / 64;
    bits_.assign(static_cast<std::size_t>(words_) * static_cast<std::size_t>(height_), 0);
}

CoverageMask::Span CoverageMask::Centres(float a, float b, float margin, int size) {
    // A quad drawn from either corner covers the same pixels.
    const float from = std::min(a, b), to = std::max(a, b);
    const float first = std::ceil(from - margin - 0.5f);
    const float last = std::floor(to + margin - 0.5f);
    if (!(first <= last) || last < 0.0f || first > static_cast<float>(size - 1)) {
        return {};
    }
    return {static_cast<int>(std::max(first, 0.0f)), static_cast<int>(std::min(last, static_cast<float>(size - 1)))};
}

void CoverageMask::Cover(const Rect& rect) {
    const Span columns = Centres(rect.x, rect.x + rect.width, -Margin, width_);
    const Span rows = Centres(rect.y, rect.y + rect.height, -Margin, height_);
    if (columns.last < columns.first || rows.last < rows.first) {
        return;
    }
    for (int row = rows.first; row <= rows.last; ++row) {
        std::uint64_t* line = bits_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(words_);
        for (int word = columns.first / 64; word <= columns.last / 64; ++word) {
            line[word] |= WordBits(word, columns.first, columns.last);
        }
    }
}

bool CoverageMask::Covers(const Rect& rect) const {
    const Span columns = Centres(rect.x, rect.x + rect.width, Margin, width_);
    const Span rows = Centres(rect.y, rect.y + rect.height, Margin, height_);
    if (std::isnan(rect.x) || std::isnan(rect.y) || std::isnan(rect.width) || std::isnan(rect.height)) {
        return false;  // where it lands is anyone's guess: drawn as before
    }
    if (columns.last < columns.first || rows.last < rows.first) {
        return true;  // no pixel of the frame
    }
    for (int row = rows.first; row <= rows.last; ++row) {
        const std::uint64_t* line = bits_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(words_);
        for (int word = columns.first / 64; word <= columns.last / 64; ++word) {
            const std::uint64_t wanted = WordBits(word, columns.first, columns.last);
            if ((line[word] & wanted) != wanted) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace corvalen::platform
