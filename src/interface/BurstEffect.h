// A purchase effect's short burst: each time its object is switched on it pops up and is gone half a second
// later, switched off again (an effect the scene keeps) or destroyed (a copy made for one purchase).
#pragma once

#include "platform/core/Component.h"

namespace corvalen {

class BurstEffect : public platform::Component {
public:
    static constexpr float Seconds = 0.5f;
    static constexpr float StartScale = 0.2f;
    static constexpr float PeakScale = 1.6f;

    bool destroyAtEnd = false;

protected:
    void OnEnabled() override;
};

}  // namespace corvalen
