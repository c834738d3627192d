#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace tessaro::app {

// One data folder, one game: the first run holds the lock file "lock" in it
// for as long as it lives (the system lets go of it when the process ends,
// however it ends); a second run is told who holds it and must not touch
// the folder's settings, history or replays.
class DataFolderLock {
public:
    // The lock, or nothing with `why` saying who holds it or what failed. A
    // folder this process may not write to gives an empty lock: nothing is
    // written there to keep apart.
    static std::optional<DataFolderLock> Take(const std::filesystem::path& folder,
                                              std::string& why);

    DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    static constexpr const char* FileName = "lock";

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace tessaro::app
