#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace tessaro::app {

// One data folder, one game: the first run locks the folder itself, and its
// lock file "lock" (which names the process), for as long as it lives (the
// system lets go of both when the process ends, however it ends); a second
// run is told who holds it and must not touch the folder's settings,
// history or replays. Deleting the lock file does not let a second run in.
class DataFolderLock {
public:
    // The lock, or nothing with `why` saying who holds it or what failed. A
    // folder this process may not write to gives an empty lock: nothing is
    // written there to keep apart.
    static std::optional<DataFolderLock> Take(const std::filesystem::path& folder,
                                              std::string& why);

    DataFolderLock(DataFolderLock&& other) noexcept
        : folderFd_(std::exchange(other.folderFd_, -1)), fd_(std::exchange(other.fd_, -1)) {}
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    static constexpr const char* FileName = "lock";

private:
    DataFolderLock(int folderFd, int fd) : folderFd_(folderFd), fd_(fd) {}
    void Release();
    int folderFd_ = -1;
    int fd_ = -1;
};

}  // namespace tessaro::app
