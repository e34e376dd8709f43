// Starts the analytics service when a world scene begins. Nothing else is ever sent to it.
#pragma once

#include "platform/core/Component.h"

namespace corvalen {

class GameAnalyticsController : public platform::Component {
protected:
    void OnFirstFrame() override;
};

}  // namespace corvalen
