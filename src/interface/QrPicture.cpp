// The pieces are made once per code and only moved afterwards; a frame whose screen place is the last one's does
// nothing.
#include "interface/QrPicture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace corvalen {

// Turns a grid of modules into one white paper piece and a black rectangle for each horizontal
// run, then fits them to whole screen pixels. Show collects the runs, has Piece grow the pool and
// switches on the pieces in use, and Layout places them. OnFrame repeats the layout while side_ is
// above zero. Piece 0 is the paper and piece i + 1 belongs to run i; the pool never shrinks, so a
// later code reuses what is there.
platform::SceneObject& QrPicture::Piece(std::size_t index) {
    while (pieces_.size() <= index) {
        platform::SceneObject& piece = GetEngine().CreateObject(pieces_.empty() ? "QrPaper" : "QrRun", &Object());
        auto& rect = piece.AddComponent<platform::UiRect>();
        // With the pivot in the lower left corner, a zero offset in Layout puts that corner
        // exactly on the anchor.
        rect.pivot = {0.0f, 0.0f};
        auto& image = piece.AddComponent<platform::Image>();
        image.color = pieces_.empty() ? platform::Color::White() : platform::Color::Black();
        image.raycastTarget = false;
        // Added last, so both tests of pieces_.empty() above still see an empty list while the
        // paper is made.
        pieces_.push_back(&piece);
    }
    return *pieces_[index];
}

// dark must hold at least side * side entries, as they are read without a bounds check.
void QrPicture::Show(int side, const std::vector<std::uint8_t>& dark) {
    side_ = side;
    runs_.clear();
    for (int row = 0; row < side; ++row) {
        for (int x = 0; x < side;) {
            if (dark[static_cast<std::size_t>(row * side + x)] == 0) {
                ++x;
                continue;
            }
            // A run is half open: the row 1, 1, 0, 1 gives {0, 2} and {3, 4}, so to - from is its
            // length.
            int end = x;
            while (end < side && dark[static_cast<std::size_t>(row * side + end)] != 0) {
                ++end;
            }
            runs_.push_back({row, x, end});
            x = end;
        }
    }
    // Index 0 is the paper, so three runs need indexes 0 to 3 and the last index equals the run
    // count.
    Piece(runs_.size());
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        pieces_[i]->SetActive(i <= runs_.size());
    }
    // Forgets the last place; otherwise a new code in an unmoved rectangle would return early from
    // Layout and keep the old positions.
    laidOut_ = {};
    Layout();
}

void QrPicture::Clear() {
    side_ = 0;
    runs_.clear();
    for (platform::SceneObject* piece : pieces_) {
        piece->SetActive(false);
    }
}

void QrPicture::OnFrame() {
    if (side_ > 0) {
        Layout();
    }
}

void QrPicture::Layout() {
    const auto* own = Object().GetComponent<platform::UiRect>();
    if (own == nullptr) {
        return;
    }
    const platform::Rect screen = own->ScreenRect();
    if (screen == laidOut_) {
        return;
    }
    laidOut_ = screen;
    const platform::Vector2 units = own->Size();
    // Leaves before the divisions by the screen size; laidOut_ is already set, so the next try
    // waits until the rectangle changes.
    if (screen.width < 1.0f || screen.height < 1.0f || units.x <= 0.0f || units.y <= 0.0f) {
        modulePixels_ = 0;
        return;
    }
    const int modules = side_ + 2 * QuietModules;
    // Rounded down to fit: 21 modules and the quiet zone make 29, and 300 pixels / 29 gives 10 a
    // module, 290 in all, with 5 left on either side.
    modulePixels_ = std::max(1, static_cast<int>(std::floor(std::min(screen.width, screen.height) / modules)));
    const float total = static_cast<float>(modulePixels_ * modules);
    // Whole pixels from the screen's corner, so every edge falls between two pixels.
    const float left = std::round(screen.x + (screen.width - total) / 2.0f);
    const float bottom = std::round(screen.y + (screen.height - total) / 2.0f);
    const float m = static_cast<float>(modulePixels_);
    const auto place = [&](platform::SceneObject& piece, float x, float y, float w, float h) {
        auto& rect = *piece.GetComponent<platform::UiRect>();
        const platform::Vector2 at{(x - screen.x) / screen.width, (y - screen.y) / screen.height};
        rect.anchorMin = at;
        rect.anchorMax = at;
        rect.anchoredPosition = {0.0f, 0.0f};
        // Pixels become canvas units here: in a rectangle 300 pixels and 150 units wide, a 10
        // pixel module is 5 units.
        rect.sizeDelta = {w * units.x / screen.width, h * units.y / screen.height};
    };
    place(Piece(0), left, bottom, total, total);
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const Run& run = runs_[i];
        const float x = left + static_cast<float>(QuietModules + run.from) * m;
        // Rows count from the top; the screen's y from the bottom.
        const float y = bottom + static_cast<float>(modules - QuietModules - run.row - 1) * m;
        // For 21 modules, row 0 starts 29 - 4 - 0 - 1 = 24 modules up and ends at 25, which leaves
        // four quiet ones above it.
        place(Piece(i + 1), x, y, static_cast<float>(run.to - run.from) * m, m);
    }
}

}  // namespace corvalen
