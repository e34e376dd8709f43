// Return reminders: leaving the game schedules a month of daily reminders through the local-notification
// service; coming back cancels every pending one.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace corvalen {

class PushController : public platform::Component {
public:
    static constexpr const char* Title = "Corvalen";
    static constexpr int FirstHour = 24;
    static constexpr int StepHours = 24;
    static constexpr int EndHour = 744;  // not included: the last reminder is at 720 hours

    std::vector<std::string> PushBodyText;

    // Appends the game's seven texts (done on the first frame).
    void AddTexts();
    void ScheduleReminders();

protected:
    void OnFirstFrame() override;
    void OnFocus(bool focused) override;

private:
    bool textsAdded_ = false;
};

}  // namespace corvalen
