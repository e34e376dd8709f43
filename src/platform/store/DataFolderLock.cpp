// The folder lock is an flock, so the kernel drops it when the holder exits in any way, a crash included: a
// stale file never keeps a folder locked. The process id in the file is only for the message.
#include "platform/store/DataFolderLock.h"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvalen::platform {

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// The id the holder wrote: digits and a line break; 0 for anything else, such as a holder that has not
// written yet.
long ReadHolder(int fd) {
    char text[32] = {};
    ssize_t got = -1;
    do {
        got = ::pread(fd, text, sizeof text - 1, 0);
    } while (got < 0 && errno == EINTR);
    long id = 0;
    for (ssize_t i = 0; i < got; ++i) {
        if (text[i] == '\n' && i > 0) {
            return id;
        }
        if (text[i] < '0' || text[i] > '9' || id > 100'000'000) {
            return 0;
        }
        id = id * 10 + (text[i] - '0');
    }
    return id;
}

void WriteOwnId(int fd) {
    char text[32] = {};
    const int length = std::snprintf(text, sizeof text, "%ld\n", static_cast<long>(::getpid()));
    // A full disk only costs the second copy the id in its message: the lock itself is what counts.
    if (::ftruncate(fd, 0) == 0 && length > 0) {
        ssize_t wrote = -1;
        do {
            wrote = ::pwrite(fd, text, static_cast<std::size_t>(length), 0);
        } while (wrote < 0 && errno == EINTR);
    }
}

}  // namespace

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      inUse_(other.inUse_),
      holder_(other.holder_),
      error_(std::move(other.error_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        inUse_ = other.inUse_;
        holder_ = other.holder_;
        error_ = std::move(other.error_);
    }
    return *this;
}

void DataFolderLock::Release() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the only descriptor of the open file drops its flock
        fd_ = -1;
    }
}

std::string DataFolderLock::FilePath(const std::string& folder) {
    if (folder.empty()) {
        return FileName;
    }
    return folder.back() == '/' ? folder + FileName : folder + "/" + FileName;
}

DataFolderLock DataFolderLock::Acquire(const std::string& folder) {
    DataFolderLock lock;
    const std::string path = FilePath(folder);
    // No O_TRUNC: a copy that finds the folder in use must leave the holder's id as it is.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        const int cause = errno;
        lock.error_ = "Cannot open the lock file " + path + " of the data folder " + folder + " (" +
                      ErrnoText(cause) + "). Check the permissions of that folder, or choose another one with "
                      "--data-dir.";
        return lock;
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        lock.error_ = "The lock file " + path + " of the data folder " + folder +
                      " is not a regular file. Move it away, or choose another folder with --data-dir.";
        return lock;
    }
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int cause = errno;
        if (cause == EWOULDBLOCK) {
            lock.inUse_ = true;
            lock.holder_ = ReadHolder(fd);
            const std::string who =
                lock.holder_ > 0 ? " (process " + std::to_string(lock.holder_) + ")" : std::string();
            lock.error_ = "Another copy of the game" + who + " is using the data folder " + folder +
                          ". Close it first, or play a second game in a folder of its own: "
                          "corvalen --data-dir OTHER_FOLDER";
        } else {
            lock.error_ = "Cannot lock the data folder " + folder + " (" + ErrnoText(cause) +
                          "). Choose a folder on a local disk with --data-dir.";
        }
        ::close(fd);
        return lock;
    }
    WriteOwnId(fd);
    lock.fd_ = fd;
    return lock;
}

}  // namespace corvalen::platform
