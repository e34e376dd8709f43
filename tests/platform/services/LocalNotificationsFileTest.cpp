// The desktop reminder store: reminders outlive the process, a cancel empties the file, any text reads back,
// the file is only ever replaced whole (once for a whole list), and a damaged file is kept aside, never emptied.
#include "platform/services/FileLocalNotifications.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace corvalen::platform {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;
using std::chrono::minutes;

// Each test works in a temporary folder of its own, with the clock and the log lines of the base
// fixture. A restart is played by making another FileLocalNotifications on the same folder: what
// that object reports as pending must have come through the file. Contents and WriteFile go round
// the class, to see or to plant the raw bytes.
class LocalNotificationsFileTest : public testing::EngineFixture {
protected:
    // A fatal failure here keeps the test body from running. With an empty folder_, File() would
    // be "/reminders.txt", at the root of the file system.
    void SetUp() override { ASSERT_FALSE(folder_.empty()); }

    std::string File() const { return folder_ + "/reminders.txt"; }

    // Gives "" for a file that cannot be opened as well as for an empty one, so a match with ""
    // does not by itself show that the file exists. Binary mode keeps the bytes as they are on
    // disk.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void WriteFile(const std::string& text) const {
        // Opening the stream truncates what was there, and it closes on return, so a store made
        // afterwards reads exactly these bytes.
        std::ofstream out(File(), std::ios::binary);
        out << text;
    }

    std::set<std::string> FolderEntries() const {
        // A set, because directory_iterator gives entries in no fixed order and the tests compare
        // the whole folder with a literal set.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    static void ScheduleReminder(LocalNotifications& service, const std::string& body,
                                 LocalNotifications::Delay delay) {
        service.Schedule("Corvalen", body, delay, "", "", "");
    }

    testing::TempFolder temp_{"corvalen-reminders"};
    // Initialised from temp_, so it must stay declared after it: members are built in the order of
    // their declarations.
    const std::string folder_ = temp_.Path().string();
};

TEST_F(LocalNotificationsFileTest, RemindersSurviveARestartWithTheirFireTimes) {
    {
        FileLocalNotifications service(folder_, clock);
        EXPECT_TRUE(service.Pending().empty());
        service.Schedule("Corvalen", "We missed you!", hours(24) + minutes(17), "", "", "");
        // Moving the clock between the two calls shows that a delay counts from its own Schedule
        // call, not from the moment the service was made.
        clock.AddSeconds(90.0);
        service.Schedule("Corvalen", "We need you", hours(48), "icon_small", "icon_large", "world=2");
        EXPECT_EQ(service.Error(), "");
    }
    FileLocalNotifications restarted(folder_, clock);
    // The clock starts at 2026-01-01 12:00:00. 24 h 17 min later is 12:17 on the 2nd. The second
    // call comes 90 s after the first, so its 48 h end at 12:01:30 on the 3rd.
    const std::vector<ScheduledNotification> expected = {
        {"Corvalen", "We missed you!", At(2026, 1, 2, 12, 17), "", "", ""},
        {"Corvalen", "We need you", At(2026, 1, 3, 12, 1, 30), "icon_small", "icon_large", "world=2"},
    };
    EXPECT_EQ(restarted.Pending(), expected);

    // The static Read needs neither a service nor a clock, and must give the same list as the
    // restarted object.
    std::vector<ScheduledNotification> read;
    std::string error;
    ASSERT_TRUE(FileLocalNotifications::Read(folder_, read, error)) << error;
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LocalNotificationsFileTest, CancellingInitializeEmptiesTheFileAndAPlainOneKeepsIt) {
    FileLocalNotifications service(folder_, clock);
    ScheduleReminder(service, "The train broke down", hours(24));
    ScheduleReminder(service, "We need you", hours(48));

    service.Initialize(false);
    EXPECT_EQ(service.Pending().size(), 2u);
    // The first check sees the list in memory, this one what the file holds. A plain Initialize
    // must leave both alone.
    EXPECT_EQ(FileLocalNotifications(folder_, clock).Pending().size(), 2u);

    service.Initialize(true);
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_EQ(Contents(File()), "");
    EXPECT_TRUE(FileLocalNotifications(folder_, clock).Pending().empty());

    // A cancel of reminders left by an earlier run empties the file too.
    ScheduleReminder(service, "We missed you!", hours(72));
    // Made while the file holds one reminder that another object scheduled, so the cancel has to
    // work on what was loaded and not just on what this object added itself.
    FileLocalNotifications restarted(folder_, clock);
    restarted.Initialize(true);
    EXPECT_EQ(Contents(File()), "");
}

TEST_F(LocalNotificationsFileTest, AnyTextInAnyFieldReadsBackAsItWasWritten) {
    // Tab and newline separate fields and lines in the file, so they must be escaped. Backslashes
    // must be too: a written-out \n may not come back as a newline, nor \x41 as "A", and a final
    // backslash may not swallow the separator after it. The text with a nul needs its length, 8,
    // or the string would end at "nul".
    const std::vector<std::string> texts = {
        "",
        "tab\there",
        "two\nlines",
        "windows\r\nline",
        "\"quoted\" and 'single'",
        "back\\slash and \\n written out",
        "ends with a backslash\\",
        std::string("nul\0byte", 8),
        "bell\a escape\x1b delete\x7f",
        "caf\xc3\xa9 \xe2\x9c\x93",
        "\\x41 looks like an escape",
    };
    {
        FileLocalNotifications service(folder_, clock);
        for (const std::string& text : texts) {
            // The same text goes into all five text fields, so each field's writing and reading is
            // tried with each text.
            service.Schedule(text, text, hours(1), text, text, text);
        }
    }
    // One reminder a line, whatever the fields hold.
    const std::string contents = Contents(File());
    // A newline that slipped through unescaped would push the count above the 11 texts.
    EXPECT_EQ(static_cast<std::size_t>(std::count(contents.begin(), contents.end(), '\n')), texts.size());

    const std::vector<ScheduledNotification> pending = FileLocalNotifications(folder_, clock).Pending();
    ASSERT_EQ(pending.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        // All were scheduled for one hour after the clock's noon, hence 13:00. Comparing by index
        // also checks that the file keeps the order of the calls.
        EXPECT_EQ(pending[i], (ScheduledNotification{texts[i], texts[i], At(2026, 1, 1, 13), texts[i], texts[i],
                                                     texts[i]}));
    }
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LocalNotificationsFileTest, TheFileIsReplacedWholeAndNoTemporaryFileIsLeft) {
    FileLocalNotifications service(folder_, clock);
    ScheduleReminder(service, "We missed you!", hours(24));
    const std::string before = Contents(File());
    // A second name for the current file: writing in place would change what it shows, a rename does not.
    const std::string link = folder_ + "/before.txt";
    fs::create_hard_link(File(), link);

    ScheduleReminder(service, "We need you", hours(48));
    service.Initialize(true);
    ScheduleReminder(service, "The train is coming nearer", hours(72));

    // Three rewrites have happened since the link was made: a second reminder, a cancel and a
    // third reminder. The old contents under the second name show that none of them wrote into the
    // old file.
    EXPECT_EQ(Contents(link), before);
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"before.txt", "reminders.txt"}));
    // The cancel dropped the first two reminders, so one is left.
    ASSERT_EQ(FileLocalNotifications(folder_, clock).Pending().size(), 1u);
}

// Counts the times a file takes its name in a folder by a rename, which is how every rewrite of the reminder
// file ends; the kernel reports each rename. The names moved away are watched too: the kernel merges an event
// into an identical one just before it, and the temporary file's own name keeps two renames apart.
class RenameWatch {
public:
    RenameWatch(const std::string& folder, std::string name) : name_(std::move(name)) {
        // Non-blocking, because Take() reads until the queue is empty and would otherwise hang on
        // its last read.
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // If the folder cannot be watched, the descriptor is closed and set back to -1. Ok() then
        // reports the failure, and the destructor does not close it a second time.
        if (fd_ >= 0 && inotify_add_watch(fd_, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO) < 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~RenameWatch() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    // A copy would share the descriptor, and both destructors would close it.
    RenameWatch(const RenameWatch&) = delete;
    RenameWatch& operator=(const RenameWatch&) = delete;

    bool Ok() const { return fd_ >= 0; }
    // Renames onto the name since the last call.
    int Take() {
        int count = 0;
        // The events are read in place through a cast, so the buffer needs the alignment of
        // inotify_event. The kernel delivers whole events, so none is split between two reads.
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t got = read(fd_, buffer, sizeof buffer);
            // An empty queue makes the non-blocking read return -1, which ends the loop. The
            // events read so far are gone from the queue, so the next call counts from zero.
            if (got <= 0) {
                return count;
            }
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // The conditional takes the whole && chain as its condition. IN_MOVED_FROM events
                // and other names add 0. An event without a name has len 0, so its name is not
                // looked at.
                count += (event->mask & IN_MOVED_TO) != 0 && event->len > 0 && name_ == event->name ? 1 : 0;
                // Events vary in size: len counts the name with its nul padding, and the next
                // header follows directly after it.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_ = -1;
    std::string name_;
};

// One mix of calls, with the number of renames it may cost and the number of reminders that must
// remain.
struct WriteCountCase {
    const char* name;
    std::size_t listLength;  // reminders scheduled with one ScheduleAll, daily from tomorrow
    std::size_t singles;     // then reminders scheduled one Schedule call each
    bool refusedInList;      // the list also holds a reminder whose delay is no time to come
    int writes;
    std::size_t pending;
};

class LocalNotificationsWriteCountTest : public LocalNotificationsFileTest,
                                         public ::testing::WithParamInterface<WriteCountCase> {};

TEST_P(LocalNotificationsWriteCountTest, AListIsOneFileWriteWhateverItsLength) {
    const WriteCountCase& c = GetParam();
    FileLocalNotifications service(folder_, clock);
    // Made after the service, so what the count shows is the work of the schedule calls alone.
    RenameWatch watch(folder_, FileLocalNotifications::FileName);
    ASSERT_TRUE(watch.Ok()) << "inotify is not available";

    std::vector<LocalNotifications::Request> list;
    for (std::size_t day = 1; day <= c.listLength; ++day) {
        list.push_back({"Corvalen", "day " + std::to_string(day), hours(24 * static_cast<int>(day)), "", "", ""});
    }
    if (c.refusedInList) {
        // 1e300 s lies far beyond the calendar, so this request is refused. It stands first so
        // that the test shows the valid ones after it are still taken.
        list.insert(list.begin(), {"Corvalen", "never", LocalNotifications::Delay(1e300), "", "", ""});
    }
    // With no list and no refused request, as in SingleCallsWriteEach, ScheduleAll is not called
    // at all. With a refused request alone it is called, and must not write.
    if (!list.empty()) {
        service.ScheduleAll(list);
    }
    for (std::size_t i = 0; i < c.singles; ++i) {
        ScheduleReminder(service, "single", hours(1));
    }
    EXPECT_EQ(watch.Take(), c.writes);
    EXPECT_EQ(service.Error(), "");

    // What was written is the whole list, in order, as a restart reads it.
    const std::vector<ScheduledNotification> reread = FileLocalNotifications(folder_, clock).Pending();
    EXPECT_EQ(reread, service.Pending());
    ASSERT_EQ(reread.size(), c.pending);
    if (c.listLength > 0) {
        EXPECT_EQ(reread.front().body, "day 1");
        // Day 30 falls on 1 + 30 = 31 January at noon. The day field is built by plain addition,
        // so a listLength above 30 would name a day January does not have. Singles come after the
        // list although they are due sooner: the order is that of scheduling.
        EXPECT_EQ(reread[c.listLength - 1].fireTime, At(2026, 1, 1 + static_cast<int>(c.listLength), 12));
    }
}

// A list costs one write and each single call one more: AListThenSingles makes 1 + 2 = 3 writes
// for 30 + 2 = 32 reminders. AListWithARefusedDelay passes 31 requests and keeps 30.
INSTANTIATE_TEST_SUITE_P(
    Writes, LocalNotificationsWriteCountTest,
    ::testing::Values(WriteCountCase{"AMonthOfReminders", 30, 0, false, 1, 30},
                      WriteCountCase{"OneReminder", 1, 0, false, 1, 1},
                      WriteCountCase{"AListWithARefusedDelay", 30, 0, true, 1, 30},
                      WriteCountCase{"OnlyRefusedDelays", 0, 0, true, 0, 0},
                      WriteCountCase{"SingleCallsWriteEach", 0, 3, false, 3, 3},
                      WriteCountCase{"AListThenSingles", 30, 2, false, 3, 32}),
    [](const ::testing::TestParamInfo<WriteCountCase>& info) { return std::string(info.param.name); });

struct DamagedCase {
    const char* name;
    std::string contents;
    // Part of the expected message, looked for both in the error from Read and in the log line.
    const char* reason;
};

class LocalNotificationsDamagedFileTest : public LocalNotificationsFileTest,
                                          public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(LocalNotificationsDamagedFileTest, IsMovedAsideWithALogLineAndNeverEmptied) {
    const DamagedCase& c = GetParam();
    WriteFile(c.contents);

    std::vector<ScheduledNotification> read;
    std::string error;
    // The static Read reports the damage and leaves the file in place. Moving it aside is done
    // when a service is made on the folder, further down.
    EXPECT_FALSE(FileLocalNotifications::Read(folder_, read, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(Contents(File()), c.contents) << "reading alone changes nothing";

    FileLocalNotifications service(folder_, clock);
    EXPECT_TRUE(service.Pending().empty());
    // The suffix is the clock's time, 2026-01-01 12:00:00.
    const std::string aside = File() + ".corrupt-20260101-120000";
    EXPECT_EQ(Contents(aside), c.contents);
    ASSERT_EQ(LogLines().size(), 1u);
    const std::string line = LogLines()[0];
    // rfind with position 0 can match only at the start, so a result of 0 means that the line
    // begins with this text.
    EXPECT_EQ(line.rfind("Reminders: " + File() + " is not a valid reminder list (", 0), 0u) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_NE(line.find("moved it to " + aside), std::string::npos) << line;

    // The game goes on with a fresh file beside the kept one.
    ScheduleReminder(service, "We need you", hours(24));
    EXPECT_EQ(FileLocalNotifications(folder_, clock).Pending().size(), 1u);
    EXPECT_EQ(Contents(aside), c.contents);
}

// Five tabs make six fields: fire time, title, body, two icons and data, the last three empty
// here.
const std::string Valid = "2026-01-02 12:00:00.000\tCorvalen\tWe need you\t\t\t\n";

INSTANTIATE_TEST_SUITE_P(
    Damage, LocalNotificationsDamagedFileTest,
    ::testing::Values(
        DamagedCase{"NotOurs", "hello world\n", "line 1: expected 6 fields, found 1"},
        DamagedCase{"CutShort", Valid + Valid.substr(0, 30), "cut short"},
        DamagedCase{"BlankLine", Valid + "\n" + Valid, "line 2: expected 6 fields"},
        DamagedCase{"ExtraField", "2026-01-02 12:00:00.000\ta\tb\tc\td\te\tf\n", "found 7"},
        DamagedCase{"ImpossibleDate", "2026-02-30 12:00:00.000\tCorvalen\tx\t\t\t\n", "fire time"},
        DamagedCase{"TimeWithoutMilliseconds", "2026-01-02 12:00:00\tCorvalen\tx\t\t\t\n", "fire time"},
        DamagedCase{"UnknownEscape", Valid + "2026-01-02 12:00:00.000\tCorvalen\t\\q\t\t\t\n",
                    "line 2: an unknown escape \\q"},
        DamagedCase{"ShortHexEscape", "2026-01-02 12:00:00.000\tCorvalen\t\\x4\t\t\t\n", "hexadecimal"},
        DamagedCase{"LoneBackslash", "2026-01-02 12:00:00.000\tCorvalen\tx\\\t\t\t\n", "backslash at the end"},
        DamagedCase{"RawCarriageReturn", "2026-01-02 12:00:00.000\tCorvalen\tx\r\t\t\t\n", "control character"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(LocalNotificationsFileTest, ASecondDamagedFileIsKeptBesideTheFirst) {
    WriteFile("first\n");
    FileLocalNotifications first(folder_, clock);
    WriteFile("second\n");
    // The clock has not moved, so this file would get the same name as the first. The "-2" keeps
    // the first one from being replaced.
    FileLocalNotifications second(folder_, clock);
    EXPECT_EQ(Contents(File() + ".corrupt-20260101-120000"), "first\n");
    EXPECT_EQ(Contents(File() + ".corrupt-20260101-120000-2"), "second\n");
}

TEST_F(LocalNotificationsFileTest, AMissingFileOrFolderHoldsNoReminders) {
    // Both lists start with something in them, to show that a successful call clears them when
    // there is nothing to read.
    std::vector<ScheduledNotification> read = {ScheduledNotification{}};
    std::vector<std::string> lines = {"left over"};
    std::string error;
    EXPECT_TRUE(FileLocalNotifications::Read(folder_, read, error)) << error;
    EXPECT_TRUE(read.empty());
    EXPECT_TRUE(FileLocalNotifications::List(folder_ + "/absent", lines, error)) << error;
    EXPECT_TRUE(lines.empty());

    FileLocalNotifications service(folder_, clock);
    service.Initialize(true);
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_TRUE(FolderEntries().empty()) << "nothing to cancel writes nothing";
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LocalNotificationsFileTest, ListShowsOneLinePerReminderSoonestFirst) {
    FileLocalNotifications service(folder_, clock);
    // Scheduled in the opposite order to their fire times: 48 h 3 min gives 12:03 on the 3rd, 24 h
    // 59 min gives 12:59 on the 2nd. List has to sort them, and it shows the newline and the tab
    // in escaped form.
    ScheduleReminder(service, "later", hours(48) + minutes(3));
    ScheduleReminder(service, "first line\nsecond\tline", hours(24) + minutes(59));

    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(FileLocalNotifications::List(folder_, lines, error)) << error;
    EXPECT_EQ(lines, (std::vector<std::string>{"2026-01-02 12:59:00\tCorvalen\tfirst line\\nsecond\\tline",
                                               "2026-01-03 12:03:00\tCorvalen\tlater"}));
}

TEST_F(LocalNotificationsFileTest, AFolderThatCannotBeWrittenIsReportedOnceAndRetriedOnTheNextChange) {
    const std::string missing = folder_ + "/not-yet";
    // A folder that does not exist counts as holding no reminders, so making the service logs
    // nothing. The one line expected below comes from the first failed write, and the second
    // failure adds none.
    FileLocalNotifications service(missing, clock);
    ScheduleReminder(service, "We missed you!", hours(24));
    ScheduleReminder(service, "We need you", hours(48));
    EXPECT_EQ(service.Pending().size(), 2u) << "kept in memory all the same";
    EXPECT_NE(service.Error().find(missing), std::string::npos) << service.Error();
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(LogLines()[0].rfind("Reminders: could not create a temporary file in " + missing, 0), 0u)
        << LogLines()[0];

    fs::create_directory(missing);
    ScheduleReminder(service, "The train broke down", hours(72));
    EXPECT_EQ(service.Error(), "");
    // All three are on disk: the successful write carried the two reminders that had so far been
    // kept in memory.
    EXPECT_EQ(FileLocalNotifications(missing, clock).Pending().size(), 3u);
}

TEST_F(LocalNotificationsFileTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    // The "folder" is a file, so the reminder file under it cannot even be looked at.
    const std::string notAFolder = folder_ + "/plain";
    { std::ofstream(notAFolder) << "keep me"; }
    // A path below a plain file fails in another way than a missing file. It must not be taken for
    // an empty list, or the next change would replace reminders that were never read.
    FileLocalNotifications service(notAFolder, clock);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(LogLines()[0].rfind("Reminders: " + notAFolder + "/reminders.txt cannot be read (", 0), 0u)
        << LogLines()[0];
    ScheduleReminder(service, "We need you", hours(24));
    service.Initialize(true);
    // Neither the new reminder nor the cancel adds a line. The failure stays visible through
    // Error().
    EXPECT_EQ(LogLines().size(), 1u);
    EXPECT_FALSE(service.Error().empty());
    EXPECT_EQ(Contents(notAFolder), "keep me");
}

TEST_F(LocalNotificationsFileTest, ADelayThatIsNoTimeToComeIsLoggedAndIgnored) {
    FileLocalNotifications service(folder_, clock);
    ScheduleReminder(service, "never", LocalNotifications::Delay(std::numeric_limits<double>::quiet_NaN()));
    ScheduleReminder(service, "never", LocalNotifications::Delay(1e300));
    // A negative delay is not refused: it is due at once, at the clock's 12:00. That leaves one
    // pending reminder and two log lines, for the NaN and the 1e300.
    ScheduleReminder(service, "at once", LocalNotifications::Delay(-30.0));
    ASSERT_EQ(service.Pending().size(), 1u);
    EXPECT_EQ(service.Pending()[0].fireTime, At(2026, 1, 1, 12));
    ASSERT_EQ(LogLines().size(), 2u);
    EXPECT_EQ(LogLines()[0], "Reminders: \"Corvalen\" was not scheduled: a delay of nan s is not a time to come.");
}

struct FireTimeCase {
    double seconds;
    // Empty when the delay must be refused.
    std::optional<std::int64_t> millisecondsFromNow;
};

TEST(LocalNotificationsFireTimeTest, IsNowPlusTheDelayWithinTheCalendar) {
    const DateTime now = *DateTime::FromFields(2026, 1, 1, 12);
    const DateTime last = *DateTime::FromFields(9999, 12, 31, 23, 59, 59, 999);
    const double untilLast = last.SecondsSince(now);
    // Milliseconds are rounded to the nearest: 0.0004 s gives 0 and 0.0006 s gives 1. The last
    // instant of year 9999 is still allowed, one second more is not. Finite negative delays become
    // 0, but negative infinity is refused. 720 h 59 min is 2,595,540,000 ms, more than a 32-bit
    // int holds, hence the LL.
    const std::vector<FireTimeCase> cases = {
        {0.0, 0},
        {-5.0, 0},
        {1.5, 1500},
        {0.0004, 0},
        {0.0006, 1},
        {720.0 * 3600 + 59 * 60, (720LL * 3600 + 59 * 60) * 1000},
        {untilLast, last.Milliseconds() - now.Milliseconds()},
        {untilLast + 1.0, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const FireTimeCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        const std::optional<DateTime> fire = LocalNotifications::FireTime(now, LocalNotifications::Delay(c.seconds));
        // Fatal on a mismatch, because the check below reads both optionals once fire has a value.
        ASSERT_EQ(fire.has_value(), c.millisecondsFromNow.has_value());
        if (fire) {
            EXPECT_EQ(fire->Milliseconds() - now.Milliseconds(), *c.millisecondsFromNow);
        }
    }
}

}  // namespace
}  // namespace corvalen::platform
