#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A replay on disk while its match plays: the head first, then each chunk
// appended as it closes, so that a kill or a power cut leaves every chunk
// written so far. Finish replaces it, in one rename, with the whole replay.
class ReplayJournal {
public:
    // Seconds of the machine's clock between two fsyncs of the appended chunks.
    static constexpr double SyncInterval = 1.0;

    ReplayJournal() = default;
    ~ReplayJournal();
    ReplayJournal(const ReplayJournal&) = delete;
    ReplayJournal& operator=(const ReplayJournal&) = delete;

    // Creates the file with its head, on disk before it returns; the error when it cannot.
    std::optional<std::string> Open(const std::filesystem::path& file, std::string_view head);
    bool IsOpen() const { return fd_ >= 0; }
    // Appends; synced when SyncInterval has passed since the last sync.
    std::optional<std::string> Append(std::string_view bytes, double wallClockSeconds);
    std::optional<std::string> Sync();
    // The whole replay in place of the journal, atomically; the journal is closed.
    std::optional<std::string> Finish(std::string_view wholeFile);
    void Close();

private:
    std::filesystem::path file_;
    int fd_ = -1;
    bool unsynced_ = false;
    double lastSync_ = 0.0;
};

// Writes the file through a temporary one of this process's own and a
// rename, with both synced: the file is either the old one or the new.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file,
                                               std::string_view bytes);

}  // namespace engine
