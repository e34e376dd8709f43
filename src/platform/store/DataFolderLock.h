// One running game per data folder: an exclusive lock on a small file in the folder, held until released.
// A second copy on the same folder is told who holds it, instead of playing a blank game that cannot save.
#pragma once

#include <string>

namespace corvalen::platform {

class DataFolderLock {
public:
    static constexpr const char* FileName = "corvalen.lock";

    // Not held.
    DataFolderLock() = default;
    // Releases the lock; the file stays, so a copy that opened it in between never locks a file nobody else sees.
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock on folder (which must exist) without waiting, and writes this process's id into the file.
    // When another process holds it, or the file cannot be made or locked, the result is not held and Error()
    // names the folder, the cause and the fix. Two locks in one process exclude each other as well.
    static DataFolderLock Acquire(const std::string& folder);

    bool Held() const { return fd_ >= 0; }
    // Empty while held.
    const std::string& Error() const { return error_; }
    // Whether Acquire failed because another copy holds the folder.
    bool InUse() const { return inUse_; }
    // The process id the holder wrote, when the folder is in use; 0 when it could not be read.
    long Holder() const { return holder_; }
    // Drops the lock now; nothing happens when it is not held.
    void Release();

    static std::string FilePath(const std::string& folder);

private:
    int fd_ = -1;
    bool inUse_ = false;
    long holder_ = 0;
    std::string error_;
};

}  // namespace corvalen::platform
