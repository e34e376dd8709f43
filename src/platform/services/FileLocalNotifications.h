// The desktop's local-notification service: pending reminders kept in memory and in a small text file in the
// data folder, so they survive a restart and `corvalen --list-reminders` can show them. Nothing is ever shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/services/LocalNotifications.h"

namespace corvalen::platform {

// The file holds one reminder a line, its fields separated by tabs: fire time ("yyyy-mm-dd hh:mm:ss.fff"),
// title, body, small icon, large icon, custom data. A backslash, tab, line break, carriage return or other
// control character inside a field is written as an escape (\\ \t \n \r \xHH), so any text reads back as it
// was. An empty file, or none, holds no reminders. Every change rewrites the whole file atomically, once: a
// list scheduled with ScheduleAll is one change.
class FileLocalNotifications final : public LocalNotifications {
public:
    static constexpr const char* FileName = "reminders.txt";

    // Reads the reminders left in folder (which must exist; the data folder is made by the application).
    // A damaged file is moved to "<file>.corrupt-<yyyymmdd-hhmmss>" with a log line, and the list starts
    // empty; one that cannot be read or moved aside is left untouched, and nothing is saved over it.
    // The clock dates fire times and must outlive the service.
    FileLocalNotifications(std::string folder, const Clock& clock);

    void Initialize(bool cancelPending) override;
    void Schedule(std::string_view title, std::string_view body, Delay delay, std::string_view smallIcon,
                  std::string_view largeIcon, std::string_view customData) override;
    void ScheduleAll(const std::vector<Request>& requests) override;
    std::vector<ScheduledNotification> Pending() const override { return pending_; }

    std::string FilePath() const { return FilePath(folder_); }
    // Why the last change could not be saved, or why the file is left alone; empty when all is saved.
    const std::string& Error() const { return error_; }

    static std::string FilePath(const std::string& folder);
    // Reads the reminders in folder without changing anything; false with error set when the file cannot be
    // read or is damaged. A missing file gives no reminders.
    static bool Read(const std::string& folder, std::vector<ScheduledNotification>& reminders, std::string& error);
    // What --list-reminders prints: one line per reminder, soonest first, "<fire time>\t<title>\t<body>"
    // with the file's escapes, so every reminder stays on its line. False with error set as for Read.
    static bool List(const std::string& folder, std::vector<std::string>& lines, std::string& error);

private:
    void Load();
    void Save();
    // Adds the reminder to the pending list unless its delay is refused (logged); true when added.
    bool Add(const Request& request);

    std::string folder_;
    const Clock& clock_;
    std::vector<ScheduledNotification> pending_;
    std::string error_;
    bool saved_ = true;  // the file holds exactly pending_
    bool blocked_ = false;  // the file could not be read or moved aside: never write over it
};

}  // namespace corvalen::platform
