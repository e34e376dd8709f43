// The analytics service where none is wired in: it only counts how often it was started.
// It sends nothing anywhere and logs nothing, so the game's own log lines are all there is.
#pragma once

#include "platform/services/Analytics.h"

namespace corvalen::platform {

class LocalAnalytics final : public Analytics {
public:
    void Initialize() override { ++initializations_; }

    bool IsInitialized() const { return initializations_ > 0; }
    int Initializations() const { return initializations_; }

private:
    int initializations_ = 0;
};

}  // namespace corvalen::platform
