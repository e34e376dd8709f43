// A QR code on the interface: a white square with the code's quiet zone of four modules, and a dark rectangle for
// each run of dark modules in a row. Every module is a whole number of screen pixels, placed on pixel edges, so the
// picture is crisp at every screen size and while its window grows: it is laid out again whenever its place on
// the screen changes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"

namespace corvalen {

namespace platform {
class UiRect;
}

class QrPicture : public platform::Component {
public:
    // The modules as SaveCodeService::Picture holds them: side by side, rows from the top, 1 for dark.
    void Show(int side, const std::vector<std::uint8_t>& dark);
    // Nothing drawn.
    void Clear();

    static constexpr int QuietModules = 4;

    int Side() const { return side_; }
    // Pixels per module as last laid out (0 before).
    int ModulePixels() const { return modulePixels_; }

    void OnFrame() override;

private:
    struct Run {
        int row = 0;
        int from = 0;
        int to = 0;
    };
    void Layout();
    platform::SceneObject& Piece(std::size_t index);

    int side_ = 0;
    std::vector<Run> runs_;
    // The paper first, then one piece a run; pieces beyond the runs are hidden.
    std::vector<platform::SceneObject*> pieces_;
    platform::Rect laidOut_;
    int modulePixels_ = 0;
};

}  // namespace corvalen
