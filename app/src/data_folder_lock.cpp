#include "app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace tessaro::app {

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder,
                                                   std::string& why) {
#ifdef __EMSCRIPTEN__
    // A page's storage is its own; there is no second process to keep out.
    (void)folder;
    (void)why;
    return DataFolderLock(-1);
#else
    const std::filesystem::path file = folder / FileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A folder nobody here may write to needs no lock: this run writes nothing.
        if (errno == EACCES || errno == EROFS || errno == EPERM) return DataFolderLock(-1);
        why = "cannot open " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        char holder[32] = {};
        const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        if (error != EWOULDBLOCK) {
            why = "cannot lock " + file.string() + ": " + std::strerror(error);
        } else {
            std::string pid(holder, n > 0 ? static_cast<std::size_t>(n) : 0);
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
            why = "it is in use by another run of the game" +
                  (pid.empty() ? std::string() : " (process " + pid + ")");
        }
        return std::nullopt;
    }
    // Who holds it, for the message a second run gives.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return DataFolderLock(fd);
#endif
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tessaro::app
