#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The per-device key-value store of integers, floats and texts.
//
// Backed by one file, or by none (an empty path): then it lives in memory only. Every Set changes
// memory at once; the file is written atomically (new file, fsync, rename, fsync of the folder) by
// Save(), by FlushIfDue() at most every `FlushInterval` seconds of real time, and when the store is
// destroyed. Reading a damaged file keeps every entry that can still be read, logs what could not,
// and copies the damaged file aside before the first write, so nothing it held is ever lost.
class StoredSettings {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    // Seconds of real time between two automatic writes.
    static constexpr double FlushInterval = 0.5;

    explicit StoredSettings(std::filesystem::path file);
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    // A key stored with another type reads as the default, with a warning
    // (once a key); writing it over copies the file aside first, as a damaged
    // file is.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // Every entry, and every entry at once (a replay puts back what a match read).
    Entries All() const;
    void Replace(const Entries& entries);
    void DeleteKey(std::string_view key);

    // Writes the file now if anything changed since the last write.
    // Returns false (and logs) when the write failed; the values stay in memory.
    bool Save();
    // Writes when something changed and FlushInterval has passed since the last write.
    void FlushIfDue(double realTimeSeconds);

    bool HasUnsavedChanges() const { return dirty_; }
    const std::filesystem::path& Path() const { return file_; }
    std::size_t Size() const { return values_.size(); }

private:
    void Load();
    void Set(std::string_view key, Value value);
    template <class T>
    T Read(std::string_view key, T defaultValue) const;

    std::filesystem::path file_;
    Entries values_;
    bool dirty_ = false;
    bool readOnly_ = false;         // the file exists but could not be read at all
    bool keepDamagedCopy_ = false;  // copy the damaged file aside before the first write
    bool moveAside_ = false;    // the file is too big to read: move it aside before the first write
    std::string damagedBytes_;  // what the damaged file held when it was read
    double lastFlush_ = 0.0;
    // Keys already warned of as read with another type.
    mutable std::set<std::string, std::less<>> misread_;
    // Why the last save failed: the same failure again (a read-only folder,
    // tried at every flush) is not logged again until a save lands.
    std::string lastFailure_;
};

}  // namespace engine
