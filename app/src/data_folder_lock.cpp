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
    return DataFolderLock(-1, -1);
#else
    // The folder itself is what is locked: deleting the lock file does not
    // undo it. The file keeps who holds it, and its own lock for runs of
    // builds that lock only the file.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        why = "cannot open " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const std::filesystem::path file = folder / FileName;
    const auto holder = [&file] {
        char text[32] = {};
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t n = fd < 0 ? 0 : ::pread(fd, text, sizeof text - 1, 0);
        if (fd >= 0) ::close(fd);
        std::string pid(text, n > 0 ? static_cast<std::size_t>(n) : 0);
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        return "it is in use by another run of the game" +
               (pid.empty() ? std::string() : " (process " + pid + ")");
    };
    if (::flock(folderFd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(folderFd);
        why = error == EWOULDBLOCK ? holder()
                                   : "cannot lock " + folder.string() + ": " + std::strerror(error);
        return std::nullopt;
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A folder nobody here may write to keeps only the folder's lock:
        // this run writes nothing there.
        if (errno == EACCES || errno == EROFS || errno == EPERM)
            return DataFolderLock(folderFd, -1);
        why = "cannot open " + file.string() + ": " + std::strerror(errno);
        ::close(folderFd);
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        ::close(folderFd);
        why = error == EWOULDBLOCK ? holder()
                                   : "cannot lock " + file.string() + ": " + std::strerror(error);
        return std::nullopt;
    }
    // Who holds it, for the message a second run gives.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return DataFolderLock(folderFd, fd);
#endif
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        folderFd_ = std::exchange(other.folderFd_, -1);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    if (folderFd_ >= 0) ::close(folderFd_);
    fd_ = -1;
    folderFd_ = -1;
}

}  // namespace tessaro::app
