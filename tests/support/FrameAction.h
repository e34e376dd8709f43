// A test component that runs an action once, in its first per-frame update, so a test can act in the
// middle of a frame the way a control or a game component does.
#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace corvalen::testing {

class FrameAction : public platform::Component {
public:
    std::function<void()> action;

protected:
    void OnFrame() override {
        if (action) {
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }
};

}  // namespace corvalen::testing
