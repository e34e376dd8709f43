// The analytics start-up; a second scene start initialises again, which the service accepts.
#include "services/GameAnalyticsController.h"

#include "platform/services/Analytics.h"
#include "platform/core/Engine.h"

namespace corvalen {

void GameAnalyticsController::OnFirstFrame() {
    if (auto* analytics = GetEngine().FindService<platform::Analytics>(); analytics != nullptr) {
        analytics->Initialize();
    }
}

}  // namespace corvalen
