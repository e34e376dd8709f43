// The reminder file of the desktop stand-in: its text form, reading it strictly, and replacing it atomically.
// A file this code did not write exactly as it is counts as damaged, and damaged files are kept, never emptied.
#include "platform/services/FileLocalNotifications.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Log.h"

namespace corvalen::platform {

namespace {

// Keeps pending reminders in memory and mirrors the list to a text file, one reminder a line,
// rewriting the whole file on a change. The constructor loads the file once, and a damaged one is
// renamed out of the way before anything can be saved in its place. Later changes alter the list
// first and then save it through a temporary file that takes over the real name. Writing and
// parsing are exact counterparts, so field order and escapes must change on both sides together.
// The static functions used for listing share the parser but never touch the file or a live
// object.
constexpr std::size_t FieldCount = 6;
// Thirty reminders take a few kilobytes; anything near this is not a file of ours.
constexpr off_t MaximumFileSize = 1 << 20;

// Invalid and Unreadable are kept apart because Load treats them differently: invalid content is
// moved aside and replaced, while a file that could not be read may still be good and so blocks
// saving.
enum class ReadOutcome { Ok, Missing, Unreadable, Invalid };

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// lstat looks at the name itself, so even a symbolic link that leads nowhere counts as taken and a
// rename will not replace it.
bool Exists(const std::string& path) {
    struct stat info{};
    return ::lstat(path.c_str(), &info) == 0;
}

// "yyyy-mm-dd hh:mm:ss", with ".fff" when withMilliseconds.
std::string FormatTime(const DateTime& time, bool withMilliseconds) {
    // With a four-digit year the longer form takes 23 characters and a terminator, which fits in
    // 40; snprintf would cut longer text rather than overrun.
    char text[40] = {};
    if (withMilliseconds) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", time.Year(), time.Month(), time.Day(),
                      time.Hour(), time.Minute(), time.Second(), time.Millisecond());
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year(), time.Month(), time.Day(),
                      time.Hour(), time.Minute(), time.Second());
    }
    return text;
}

// Accepts just the form FormatTime writes with milliseconds: same length, same separators,
// zero-padded numbers.
std::optional<DateTime> ParseTime(std::string_view text) {
    static constexpr std::string_view shape = "0000-00-00 00:00:00.000";
    if (text.size() != shape.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A '0' in the shape stands for any digit; every other character must match itself, so
        // "12.30" fails where the shape has "00:00".
        if (shape[i] == '0' ? !digit : text[i] != shape[i]) {
            return std::nullopt;
        }
    }
    // Reads digits without checking them, which is sound because the loop above has already proved
    // them: "07" gives 0 * 10 + 7 = 7.
    const auto number = [&](std::size_t from, std::size_t length) {
        int value = 0;
        for (std::size_t i = from; i < from + length; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    // The shape check says nothing about ranges, so a month of 13 gets this far; the result of
    // FromFields is passed on as it is.
    return DateTime::FromFields(number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2),
                                number(17, 2), number(20, 3));
}

void AppendEscaped(std::string& out, std::string_view field) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char c : field) {
        // Where char is signed, the bytes of UTF-8 text are negative and would pass the test below
        // 0x20; as unsigned values they are copied through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\x";
                // The high four bits come first: byte 0x1F gives 1 and then F, written as \x1F.
                out += hex[byte >> 4];
                out += hex[byte & 0x0F];
            } else {
                out += c;
            }
        }
    }
}

// Returns -1 for anything that is not a hexadecimal digit, which no real digit can give.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The reverse of AppendEscaped. On failure it sets what, and out holds only the part decoded so
// far, so callers must drop it.
bool Unescape(std::string_view field, std::string& out, std::string& what) {
    out.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        const auto byte = static_cast<unsigned char>(c);
        // AppendEscaped never leaves such a byte bare, so finding one means the field was not
        // written by this code.
        if (byte < 0x20 || byte == 0x7F) {
            what = "a control character that was not escaped";
            return false;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash, which the switch then reads; the check
        // keeps that read inside the field.
        if (++i == field.size()) {
            what = "a backslash at the end of a field";
            return false;
        }
        switch (field[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'x': {
            // A digit beyond the end of the field counts as -1, so a field ending in \x4 is
            // refused without reading past it.
            const int high = i + 1 < field.size() ? HexValue(field[i + 1]) : -1;
            const int low = i + 2 < field.size() ? HexValue(field[i + 2]) : -1;
            if (high < 0 || low < 0) {
                what = "\\x not followed by two hexadecimal digits";
                return false;
            }
            out += static_cast<char>(high * 16 + low);
            // Moves to the second digit, and the loop's own step then passes it: with the x at
            // index 1, i becomes 3 and then 4.
            i += 2;
            break;
        }
        default:
            what = std::string("an unknown escape \\") + field[i];
            return false;
        }
    }
    return true;
}

// The order of fields here must match the targets in ParseLine. Tabs and line breaks can be bare
// separators because AppendEscaped removes them from the field text.
std::string Serialize(const std::vector<ScheduledNotification>& reminders) {
    std::string text;
    for (const ScheduledNotification& reminder : reminders) {
        text += FormatTime(reminder.fireTime, true);
        for (const std::string* field : {&reminder.title, &reminder.body, &reminder.smallIcon, &reminder.largeIcon,
                                         &reminder.customData}) {
            text += '\t';
            AppendEscaped(text, *field);
        }
        text += '\n';
    }
    return text;
}

bool ParseLine(std::string_view line, ScheduledNotification& reminder, std::string& what) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        // The last field has no tab after it and runs to the end of the line. Empty fields are
        // kept, so five tabs always give six fields.
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) {
            break;
        }
        start = tab + 1;
    }
    if (fields.size() != FieldCount) {
        what = "expected " + std::to_string(FieldCount) + " fields, found " + std::to_string(fields.size());
        return false;
    }
    const std::optional<DateTime> fireTime = ParseTime(fields[0]);
    if (!fireTime) {
        what = "the fire time is not a date and time of the form yyyy-mm-dd hh:mm:ss.fff";
        return false;
    }
    reminder.fireTime = *fireTime;
    std::string* targets[] = {&reminder.title, &reminder.body, &reminder.smallIcon, &reminder.largeIcon,
                              &reminder.customData};
    // Field 0 is the fire time, so text field i + 1 goes to target i.
    for (std::size_t i = 0; i < FieldCount - 1; ++i) {
        if (!Unescape(fields[i + 1], *targets[i], what)) {
            return false;
        }
    }
    return true;
}

// All or nothing: one bad line empties the list, so a caller never sees half of a damaged file.
// Empty text is a valid list of no reminders.
bool Parse(std::string_view text, std::vector<ScheduledNotification>& reminders, std::string& what) {
    reminders.clear();
    if (!text.empty() && text.back() != '\n') {
        what = "its last line has no line break: the file was cut short";
        return false;
    }
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        // Always finds a line break, since the text was checked to end with one; an empty line
        // still goes to ParseLine and fails there for having one field.
        const std::size_t end = text.find('\n', start);
        ++number;
        ScheduledNotification reminder;
        if (!ParseLine(text.substr(start, end - start), reminder, what)) {
            what = "line " + std::to_string(number) + ": " + what;
            reminders.clear();
            return false;
        }
        reminders.push_back(std::move(reminder));
        start = end + 1;
    }
    return true;
}

// Fills what for every outcome except Ok and Missing. Text may hold a partial read unless the
// outcome is Ok.
ReadOutcome ReadText(const std::string& path, std::string& text, std::string& what) {
    text.clear();
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return ReadOutcome::Missing;
        }
        what = ErrnoText(errno);
        return ReadOutcome::Unreadable;
    }
    // Checked before opening, since opening a pipe for reading could wait forever for a writer.
    if (!S_ISREG(info.st_mode)) {
        what = "it is not a regular file";
        return ReadOutcome::Invalid;
    }
    if (info.st_size > MaximumFileSize) {
        what = "it is larger than any reminder list";
        return ReadOutcome::Invalid;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        what = ErrnoText(errno);
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Unreadable;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            what = ErrnoText(errno);
            ::close(fd);
            return ReadOutcome::Unreadable;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        // The size is checked again while reading because the file can grow after stat; exactly
        // 1048576 bytes is still accepted.
        if (text.size() > static_cast<std::size_t>(MaximumFileSize)) {
            ::close(fd);
            what = "it is larger than any reminder list";
            return ReadOutcome::Invalid;
        }
    }
    ::close(fd);
    return ReadOutcome::Ok;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t wrote = ::write(fd, text.data(), text.size());
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for the caller's message to
            // report.
            if (wrote == 0) {
                errno = EIO;
            }
            return false;
        }
        // A write may take only part of the text: if 4096 of 10000 bytes go out, the next round
        // offers the remaining 5904.
        text.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// Readers see the old file or the new one, never a part: the text goes to a temporary file beside the
// target, reaches the disk, and only then takes the target's name.
bool WriteAtomically(const std::string& folder, const std::string& path, std::string_view text, std::string& error) {
    // The temporary file must share the target's folder, as rename cannot move a file between file
    // systems. mkstemp replaces the X's in this string, so it then holds the real name.
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = "could not create a temporary file in " + folder + " (" + ErrnoText(errno) + ")";
        return false;
    }
    // Takes errno before building the message or unlinking, either of which could change it. Used
    // only once the temporary file exists, and removes it.
    const auto fail = [&](const std::string& step) {
        const int cause = errno;
        error = "could not " + step + " (" + ErrnoText(cause) + ")";
        ::unlink(temporary.c_str());
        return false;
    };
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        // close may overwrite errno, so the cause of the failed write or sync is put back for fail
        // to report.
        const int cause = errno;
        ::close(fd);
        errno = cause;
        return fail("write " + temporary);
    }
    // close can report a write error too, so it must succeed before the old file is replaced.
    if (::close(fd) != 0) {
        return fail("write " + temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("replace " + path + " with " + temporary);
    }
    // The new name is durable once the folder itself is synced; a folder that cannot be synced still has
    // the complete file under one name or the other.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

std::string Timestamp(const DateTime& now) {
    char text[32] = {};
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    return text;
}

}  // namespace

FileLocalNotifications::FileLocalNotifications(std::string folder, const Clock& clock)
    : folder_(std::move(folder)), clock_(clock) {
    Load();
}

std::string FileLocalNotifications::FilePath(const std::string& folder) {
    if (folder.empty()) {
        return FileName;
    }
    return folder.back() == '/' ? folder + FileName : folder + "/" + FileName;
}

// Ends with the list loaded, with an empty list and a free file name, or with blocked_ set and the
// file untouched.
void FileLocalNotifications::Load() {
    const std::string path = FilePath();
    std::string text;
    std::string what;
    ReadOutcome outcome = ReadText(path, text, what);
    // A failed Parse also empties pending_, so nothing from a damaged file survives into the new
    // list.
    if (outcome == ReadOutcome::Ok && !Parse(text, pending_, what)) {
        outcome = ReadOutcome::Invalid;
    }
    switch (outcome) {
    case ReadOutcome::Ok:
    case ReadOutcome::Missing:
        return;
    case ReadOutcome::Unreadable:
        // Nothing clears this again, so for the life of this object reminders change in memory
        // only.
        blocked_ = true;
        error_ = path + " cannot be read (" + what + "); check the permissions of " + path + " and of its folder " +
                 folder_ + ". Reminders are not saved until it can be read.";
        Log::Write("Reminders: " + error_);
        return;
    case ReadOutcome::Invalid:
        break;
    }
    const std::string base = path + ".corrupt-" + Timestamp(clock_.Now());
    std::string aside = base;
    // The timestamp is only exact to the second, so a name already taken gets -2, then -3, and no
    // earlier damaged copy is overwritten.
    for (int copy = 2; Exists(aside); ++copy) {
        aside = base + "-" + std::to_string(copy);
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        blocked_ = true;
        error_ = path + " is not a valid reminder list (" + what + ") and could not be moved aside to " + aside +
                 " (" + ErrnoText(errno) + "); move or delete it by hand. Reminders are not saved until then.";
        Log::Write("Reminders: " + error_);
        return;
    }
    Log::Write("Reminders: " + path + " is not a valid reminder list (" + what + "); moved it to " + aside +
               " and starting with no reminders.");
}

void FileLocalNotifications::Save() {
    // Set first so that each early return leaves it false; only a completed write makes it true.
    saved_ = false;
    if (blocked_) {
        return;
    }
    std::string error;
    if (!WriteAtomically(folder_, FilePath(), Serialize(pending_), error)) {
        error += "; check that the folder " + folder_ + " exists and can be written";
        // One line per new problem: a full disk would otherwise log every one of thirty reminders.
        if (error != error_) {
            Log::Write("Reminders: " + error + ".");
        }
        error_ = error;
        return;
    }
    // Forgetting the old error also means the same problem is logged again if it comes back after
    // a good save.
    error_.clear();
    saved_ = true;
}

void FileLocalNotifications::Initialize(bool cancelPending) {
    // An empty list is still written if the last save failed, because the file may then hold
    // reminders that were already cancelled.
    if (!cancelPending || (pending_.empty() && saved_)) {
        return;
    }
    pending_.clear();
    Save();
}

// Changes only the list in memory; the caller saves, which lets several additions share one write.
bool FileLocalNotifications::Add(const Request& request) {
    const std::optional<DateTime> fireTime = FireTime(clock_.Now(), request.delay);
    if (!fireTime) {
        char seconds[32] = {};
        std::snprintf(seconds, sizeof seconds, "%g", request.delay.count());
        Log::Write("Reminders: \"" + request.title + "\" was not scheduled: a delay of " + seconds +
                   " s is not a time to come.");
        return false;
    }
    pending_.push_back(ScheduledNotification{request.title, request.body, *fireTime, request.smallIcon,
                                             request.largeIcon, request.customData});
    return true;
}

void FileLocalNotifications::Schedule(std::string_view title, std::string_view body, Delay delay,
                                      std::string_view smallIcon, std::string_view largeIcon,
                                      std::string_view customData) {
    ScheduleAll({Request{std::string(title), std::string(body), delay, std::string(smallIcon),
                         std::string(largeIcon), std::string(customData)}});
}

void FileLocalNotifications::ScheduleAll(const std::vector<Request>& requests) {
    bool added = false;
    for (const Request& request : requests) {
        // Add must stand first: with the operands swapped, || would skip every request after the
        // first one added.
        added = Add(request) || added;
    }
    // Each rewrite syncs the file and its folder, so a leave's whole list costs one of them, not one each.
    if (added) {
        Save();
    }
}

// Leaves a damaged file where it is, unlike Load, so listing reminders never changes what the game
// finds at its next start.
bool FileLocalNotifications::Read(const std::string& folder, std::vector<ScheduledNotification>& reminders,
                                  std::string& error) {
    reminders.clear();
    const std::string path = FilePath(folder);
    std::string text;
    std::string what;
    switch (ReadText(path, text, what)) {
    case ReadOutcome::Missing:
        return true;
    case ReadOutcome::Unreadable:
        error = path + " cannot be read (" + what + "); check the permissions of " + path + " and of its folder " +
                folder;
        return false;
    case ReadOutcome::Ok:
        // Parse empties reminders and sets what on failure, so both kinds of invalid file share
        // the message below.
        if (Parse(text, reminders, what)) {
            return true;
        }
        break;
    case ReadOutcome::Invalid:
        break;
    }
    error = path + " is not a valid reminder list (" + what + "); the game moves it aside when it next starts";
    return false;
}

bool FileLocalNotifications::List(const std::string& folder, std::vector<std::string>& lines, std::string& error) {
    lines.clear();
    std::vector<ScheduledNotification> reminders;
    if (!Read(folder, reminders, error)) {
        return false;
    }
    // The stable sort keeps reminders with equal fire times in file order. Milliseconds count here
    // although the printed time leaves them out.
    std::stable_sort(reminders.begin(), reminders.end(),
                     [](const ScheduledNotification& a, const ScheduledNotification& b) {
                         return a.fireTime < b.fireTime;
                     });
    for (const ScheduledNotification& reminder : reminders) {
        std::string line = FormatTime(reminder.fireTime, false);
        line += '\t';
        AppendEscaped(line, reminder.title);
        line += '\t';
        AppendEscaped(line, reminder.body);
        lines.push_back(std::move(line));
    }
    return true;
}

}  // namespace corvalen::platform
