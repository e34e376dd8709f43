// The reminders go to the engine's local-notification service as one list, so a service that keeps them in a
// file writes it once per leave; without a service nothing is scheduled. A loss of focus before the first frame
// finds the list still empty: the texts are appended first, so every reminder still gets one of them.
#include "progress/PushController.h"

#include <chrono>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/LocalNotifications.h"
#include "platform/base/Log.h"

namespace corvalen {

namespace {

platform::LocalNotifications* Service(platform::Engine& engine) {
    return engine.FindService<platform::LocalNotifications>();
}

}  // namespace

void PushController::AddTexts() {
    textsAdded_ = true;
    for (const char* text : {"Chief we're waiting for you!!!", "We missed you!", "The train is coming nearer",
                             "The train is ready to depart", "We need you", "The train broke down",
                             "It's time to create a railway empire"}) {
        PushBodyText.emplace_back(text);
    }
}

void PushController::OnFirstFrame() {
    if (!textsAdded_) {
        AddTexts();
    }
    if (auto* service = Service(GetEngine()); service != nullptr) {
        service->Initialize(true);
    }
}

void PushController::OnFocus(bool focused) {
    if (focused) {
        platform::Log::Write("Push Initialize");
        if (auto* service = Service(GetEngine()); service != nullptr) {
            service->Initialize(true);
        }
    } else {
        ScheduleReminders();
    }
}

void PushController::ScheduleReminders() {
    if (PushBodyText.empty() && !textsAdded_) {
        AddTexts();
    }
    platform::Engine& engine = GetEngine();
    auto* service = Service(engine);
    std::vector<platform::LocalNotifications::Request> reminders;
    for (int h = FirstHour; h != EndHour; h += StepHours) {
        platform::Log::Write("Push add");
        const int index = engine.GetRandom().Range(0, static_cast<int>(PushBodyText.size()));
        const int minutes = engine.GetRandom().Range(0, 60);
        if (service == nullptr || PushBodyText.empty()) {
            continue;
        }
        const auto delay = std::chrono::hours(h) + std::chrono::minutes(minutes) + std::chrono::seconds(0);
        reminders.push_back({Title, PushBodyText[static_cast<std::size_t>(index)], delay, "", "", ""});
    }
    if (service != nullptr && !reminders.empty()) {
        service->ScheduleAll(reminders);
    }
}

}  // namespace corvalen
