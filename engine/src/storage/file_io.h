#pragma once

// Descriptor-level file writing that survives kills and power cuts: whole
// writes, fsync, and synced folders after a rename.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine::file_io {

inline std::string ErrorText(int error) { return std::generic_category().message(error); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // close() can report a failed delayed write; the caller must hear of it.
    bool Close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

inline bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes and fsyncs a whole file through an already opened descriptor.
inline std::optional<std::string> WriteAndSync(FileDescriptor& fd, std::string_view data) {
    if (!WriteAll(fd.Get(), data)) return "cannot write: " + ErrorText(errno);
    if (::fsync(fd.Get()) != 0) return "cannot fsync: " + ErrorText(errno);
    if (!fd.Close()) return "cannot close: " + ErrorText(errno);
    return std::nullopt;
}

// A rename is only durable once the folder that holds the names is synced.
inline std::optional<std::string> SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen() || ::fsync(fd.Get()) != 0) {
        return "cannot fsync folder " + folder.string() + ": " + ErrorText(errno);
    }
    return std::nullopt;
}

}  // namespace engine::file_io
