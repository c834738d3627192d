/*
 * Keeps a replay on disk while it is being made, then swaps in the finished file. Open creates the
 * journal and makes its head durable, Append adds bytes and syncs now and then, and Finish closes
 * it and writes the whole replay over the same path. Functions that can fail return a message, or
 * nothing on success.
 */
#include "engine/replay/replay_journal.h"

#include <cstdio>

#include "../storage/file_io.h"
#include "engine/storage/saved_files.h"

namespace engine {
namespace {

using namespace file_io;

// A bare file name has an empty parent, which cannot be opened as a folder; the current folder
// stands in for it.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

// Writes and syncs a temporary file, then renames it over the target, so a reader finds either the
// old contents or the complete new ones.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file,
                                               std::string_view bytes) {
    std::filesystem::path temporary = file;
    // Beside the target, because rename cannot cross file systems; the process id keeps two
    // processes from sharing one temporary file.
    temporary += "." + std::to_string(::getpid()) + ".tmp";
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.IsOpen()) return "cannot create " + temporary.string() + ": " + ErrorText(errno);
    if (auto failed = WriteAndSync(fd, bytes)) {
        std::remove(temporary.c_str());
        return temporary.string() + ": " + *failed;
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        // Read before std::remove, which may change errno.
        const std::string why = ErrorText(errno);
        std::remove(temporary.c_str());
        return "cannot rename " + temporary.string() + ": " + why;
    }
    // Makes the rename itself durable. If this fails, the new file is already in place although an
    // error is returned.
    if (auto failed = SyncFolder(FolderOf(file))) return failed;
    SavedFiles::Written();
    return std::nullopt;
}

ReplayJournal::~ReplayJournal() { Close(); }

void ReplayJournal::Close() {
    if (fd_ < 0) return;
    if (unsynced_) Sync();
    ::close(fd_);
    // Marks the journal closed, so a second Close, such as the destructor's after Finish, does
    // nothing.
    fd_ = -1;
}

std::optional<std::string> ReplayJournal::Open(const std::filesystem::path& file,
                                               std::string_view head) {
    Close();
    file_ = file;
    std::error_code ec;
    // The error is not looked at here: without the folder, the open below fails and reports it.
    std::filesystem::create_directories(FolderOf(file), ec);
    // O_EXCL: a journal is never written over another match's.
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) return "cannot create " + file.string() + ": " + ErrorText(errno);
    if (!WriteAll(fd_, head)) return "cannot write " + file.string() + ": " + ErrorText(errno);
    unsynced_ = true;
    if (auto failed = Sync()) return failed;
    // Syncing the file does not secure its name; a new entry needs its folder synced too.
    return SyncFolder(FolderOf(file));
}

std::optional<std::string> ReplayJournal::Append(std::string_view bytes, double wallClockSeconds) {
    if (fd_ < 0) return "the journal is not open";
    if (!WriteAll(fd_, bytes)) return "cannot write " + file_.string() + ": " + ErrorText(errno);
    unsynced_ = true;
    // Between syncs the bytes are written but not yet forced to disk; unsynced_ stays set so that
    // Close or a later Append does it.
    if (wallClockSeconds - lastSync_ < SyncInterval) return std::nullopt;
    lastSync_ = wallClockSeconds;
    return Sync();
}

std::optional<std::string> ReplayJournal::Sync() {
    if (fd_ < 0 || !unsynced_) return std::nullopt;
    unsynced_ = false;
    if (::fsync(fd_) != 0) return "cannot fsync " + file_.string() + ": " + ErrorText(errno);
    SavedFiles::Written();
    return std::nullopt;
}

std::optional<std::string> ReplayJournal::Finish(std::string_view wholeFile) {
    // file_ survives Close, and the journal stays on disk until the rename replaces it.
    Close();
    return WriteFileAtomically(file_, wholeFile);
}

}  // namespace engine
