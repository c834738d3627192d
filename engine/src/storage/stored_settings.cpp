#include "engine/storage/stored_settings.h"
#include "engine/core/json_bounds.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/saved_files.h"
#include "engine/storage/set_aside.h"

#include "file_io.h"

namespace engine {
namespace {

using namespace file_io;

namespace fs = std::filesystem;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr std::string_view LogModule = "storage";
constexpr std::string_view FormatName = "tessaro-settings";
constexpr std::int64_t FormatVersion = 1;
// A file of garbage must not flood the log; the summary still gives the count.
constexpr int ReportedBadLines = 20;
// Far past any settings the game writes (a few hundred bytes): a bigger file
// is not the game's, and reading it whole would cost seconds and memory.
constexpr std::uintmax_t LargestFile = std::uintmax_t{1024} * 1024;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// The temporary files of writes that never reached their rename: "F.tmp",
// and "F.<process>.tmp".
std::vector<fs::path> LeftoverTemporaries(const fs::path& file) {
    std::vector<fs::path> found;
    const std::string prefix = file.filename().string() + ".";
    std::error_code error;
    for (fs::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), error),
         end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".tmp")) continue;
        // For "F.412.tmp" the prefix is "F." and the middle "412". For "F.tmp" the length wraps
        // around to a huge count, which substr cuts at the end, so the middle is "tmp".
        const std::string_view middle =
            std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 4);
        const bool process =
            std::all_of(middle.begin(), middle.end(), [](char c) { return c >= '0' && c <= '9'; });
        // The first test takes "F.tmp", whose ending shares its dot with the prefix; the second
        // takes a middle of digits. "F.old.tmp" and "F..tmp" match neither and are left alone.
        if (name.size() == prefix.size() + 3 ||
            (process && !middle.empty() && name.size() > prefix.size() + 4))
            found.push_back(it->path());
    }
    return found;
}

// A bare file name has no parent path, and an empty path cannot be opened or created as a folder,
// so the current one stands in.
fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

enum class ReadResult { Missing, Read, Failed };

// Appends to bytes, so the caller passes an empty string. A failure midway leaves the part already
// read in bytes; error is set for Missing and Failed.
ReadResult ReadWholeFile(const fs::path& file, std::string& bytes, int& error) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen()) {
        error = errno;
        // ENOTDIR: a regular file sits where a folder of the path should be, so
        // this file cannot exist; Save reports that when it tries.
        return error == ENOENT || error == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    }
    char buffer[16 * 1024];
    for (;;) {
        // A read may return fewer bytes than asked for, so only 0 means the end of the file; EINTR
        // is a signal's interruption and is tried again.
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n == 0) return ReadResult::Read;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return ReadResult::Failed;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// Picks the next free "<file>.damaged-N"; O_EXCL so an earlier copy is never replaced.
std::optional<fs::path> CopyAside(const fs::path& file, std::string_view bytes,
                                  std::string& problem) {
    for (int n = 1; n <= MaxDamagedCopies; ++n) {
        const fs::path copy = WithSuffix(file, ".damaged-" + std::to_string(n));
        FileDescriptor fd(::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (!fd.IsOpen()) {
            if (errno == EEXIST) continue;
            problem = "cannot create " + copy.string() + ": " + ErrorText(errno);
            return std::nullopt;
        }
        if (auto failed = WriteAndSync(fd, bytes)) {
            problem = copy.string() + ": " + *failed;
            std::error_code ignored;
            // A half-written copy would use up a number and pass for a real one.
            fs::remove(copy, ignored);
            return std::nullopt;
        }
        // The copy's name must be on disk before the rename replaces the original.
        if (auto failed = SyncFolder(FolderOf(file))) {
            problem = *failed;
            return std::nullopt;
        }
        return copy;
    }
    problem = "no free name for a copy of it";
    return std::nullopt;
}

// Checks for strict UTF-8: the lead byte gives the length, each following byte adds six bits, and
// the finished code must need that length. C3 A9 gives 3 << 6 | 0x29 = 0xE9 and is valid; C0 80
// gives 0, below the 0x80 where two-byte codes start, and is refused. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
    static constexpr std::uint32_t SmallestForLength[] = {0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        // The text ends inside a character: a lead byte with two followers needs three bytes from
        // i on.
        if (text.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Besides overlong forms, this refuses codes past the end of Unicode and the surrogates
        // D800 to DFFF, which UTF-8 does not allow.
        if (code < SmallestForLength[extra] || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

bool SameValue(const StoredSettings::Value& a, const StoredSettings::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        // Bitwise, so that NaN equals itself and 0 and -0 differ.
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits are what counts
        return std::memcmp(x, &std::get<float>(b), sizeof(float)) == 0;
    }
    return a == b;
}

// JSON has no infinities or NaN; they are written as texts so they survive too.
OrderedJson FloatToJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return static_cast<double>(value);  // exact; read back to float gives the same bits
}

// Takes whole numbers too, so 5 reads as 5.0f. The range is checked as a double before narrowing,
// because casting a value beyond the float range is undefined: 1e39 is refused, not turned into
// infinity.
std::optional<float> FloatFromJson(const Json& value) {
    if (value.is_number()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(d);
        }
        return std::nullopt;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "inf") return std::numeric_limits<float>::infinity();
        if (text == "-inf") return -std::numeric_limits<float>::infinity();
        if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
    }
    return std::nullopt;
}

// The JSON parser keeps non-negative whole numbers as unsigned and negative ones as signed, so
// each has its own range check: 2147483648 fails the first, -2147483648 passes the second. 3.0 is
// a float to the library and gives nothing.
std::optional<std::int32_t> IntFromJson(const Json& value) {
    constexpr auto IntMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto IntMax = std::numeric_limits<std::int32_t>::max();
    // Tested first because is_number_integer is also true for unsigned values, and a huge one
    // would turn negative when read as int64_t.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(IntMax)) return static_cast<std::int32_t>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= IntMin && v <= IntMax) return static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}

// Returns why the line cannot be used, or nothing when key and value were read.
std::optional<std::string> ReadEntry(const Json& line, std::string& key,
                                     StoredSettings::Value& value) {
    if (!line.is_object()) return "not an object";
    const auto keyIt = line.find("key");
    if (keyIt == line.end() || !keyIt->is_string()) return "no key";
    const auto intIt = line.find("int");
    const auto floatIt = line.find("float");
    const auto textIt = line.find("text");
    // The kind must be named exactly once: a line with both "int" and "text" counts 2 and is
    // refused, not guessed at.
    const int kinds = (intIt != line.end()) + (floatIt != line.end()) + (textIt != line.end());
    if (kinds == 0) return "no value";
    if (kinds > 1) return "more than one value";
    if (intIt != line.end()) {
        const auto v = IntFromJson(*intIt);
        if (!v) return "int value is not a whole number in the 32-bit range";
        value = *v;
    } else if (floatIt != line.end()) {
        const auto v = FloatFromJson(*floatIt);
        if (!v) return "float value is not a number in the float range";
        value = *v;
    } else {
        if (!textIt->is_string()) return "text value is not a text";
        value = textIt->get<std::string>();
    }
    // Assigned last, so a refused line leaves both key and value as they were.
    key = keyIt->get<std::string>();
    return std::nullopt;
}

// Looks for the member alone, so a header of another format or version still counts as a header
// and not as a broken entry.
bool IsHeader(const Json& line) { return line.is_object() && line.contains("format"); }

bool IsCurrentHeader(const Json& line) {
    const auto format = line.find("format");
    const auto version = line.find("version");
    return format != line.end() && format->is_string() &&
           format->get_ref<const std::string&>() == FormatName && version != line.end() &&
           version->is_number_integer() && version->get<std::int64_t>() == FormatVersion;
}

// Writes the header, then one object per entry in the map's key order. Integer 3 under "volume"
// becomes {"key":"volume","int":3}; the member's name carries the kind, from which ReadEntry
// restores it.
std::string Serialize(const std::map<std::string, StoredSettings::Value, std::less<>>& values) {
    // Texts that are not UTF-8 were warned about when set; never throw over them here.
    constexpr auto ReplaceInvalid = Json::error_handler_t::replace;
    OrderedJson header;
    header["format"] = FormatName;
    header["version"] = FormatVersion;
    std::string out = header.dump();
    out += '\n';
    for (const auto& [key, value] : values) {
        OrderedJson line;
        line["key"] = key;
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            line["int"] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            line["float"] = FloatToJson(*f);
        } else {
            line["text"] = std::get<std::string>(value);
        }
        // dump escapes line breaks inside texts and an indent of -1 adds none, so an entry stays
        // on one line and Load can split at '\n'.
        out += line.dump(-1, ' ', false, ReplaceInvalid);
        out += '\n';
    }
    return out;
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path file) : file_(std::move(file)) {
    // An empty path makes a store that lives in memory only: nothing is loaded, and Save just
    // clears dirty_.
    if (file_.empty()) return;
    try {
        Load();
    } catch (const std::exception& e) {
        // Whatever was read so far stays; refuse to write over what we could not read.
        readOnly_ = true;
        Log::Error(LogModule, file_.string() + ": cannot be read (" + e.what() +
                                  "); it will not be written this run");
    }
}

// Writes changes made since the last flush. Save's result cannot be passed on from here, so a
// failure reaches the log at most.
StoredSettings::~StoredSettings() {
    if (dirty_) Save();
}

void StoredSettings::Load() {
    // A leftover temporary file is a write that never reached its rename; the
    // file itself still holds the last complete write. (The folder has one
    // writer: the game holds its lock.)
    for (const fs::path& temporary : LeftoverTemporaries(file_)) {
        std::error_code removeError;
        if (fs::remove(temporary, removeError)) {
            Log::Info(LogModule, "removed the unfinished write " + temporary.string());
        } else if (removeError && removeError != std::errc::no_such_file_or_directory) {
            Log::Warning(LogModule,
                         "cannot remove " + temporary.string() + ": " + removeError.message());
        }
    }

    std::error_code sizeError;
    if (const std::uintmax_t size = fs::file_size(file_, sizeError);
        !sizeError && size > LargestFile) {
        moveAside_ = true;
        Log::Error(LogModule, file_.string() + " holds " + std::to_string(size) +
                                  " bytes, more than a settings file may (" +
                                  std::to_string(LargestFile) +
                                  "): it is not read, the settings start from their "
                                  "defaults, and the file is moved aside before the next write");
        return;
    }
    std::string bytes;
    int readError = 0;
    switch (ReadWholeFile(file_, bytes, readError)) {
        case ReadResult::Missing: return;
        case ReadResult::Failed:
            readOnly_ = true;
            Log::Error(LogModule, file_.string() + ": cannot be read (" + ErrorText(readError) +
                                      "); settings live in memory only and the file is left "
                                      "untouched this run");
            return;
        case ReadResult::Read: break;
    }

    bool damaged = false;
    bool headerChecked = false;
    int badLines = 0;
    int lineNumber = 0;
    const auto reportBadLine = [&](int number, std::string_view reason) {
        damaged = true;
        if (++badLines <= ReportedBadLines) {
            Log::Error(LogModule, file_.string() + " line " + std::to_string(number) + ": " +
                                      std::string(reason) + "; skipped");
        }
    };

    std::string_view rest = bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view text = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        ++lineNumber;
        if (text.find_first_not_of(" \t\r") == std::string_view::npos) continue;

        if (const std::string past = JsonBounds::Past(text); !past.empty()) {
            headerChecked = true;
            reportBadLine(lineNumber, past);
            continue;
        }
        const Json line = Json::parse(text.begin(), text.end(), nullptr, false);
        if (line.is_discarded()) {
            headerChecked = true;
            reportBadLine(lineNumber, "not valid JSON");
            continue;
        }
        if (!headerChecked) {
            headerChecked = true;
            if (IsHeader(line)) {
                if (!IsCurrentHeader(line)) {
                    damaged = true;
                    Log::Error(LogModule, file_.string() + " line " + std::to_string(lineNumber) +
                                              ": unknown format or version");
                }
                continue;
            }
            damaged = true;
            Log::Error(LogModule, file_.string() + ": no header line");
        }

        std::string key;
        Value value;
        if (auto problem = ReadEntry(line, key, value)) {
            reportBadLine(lineNumber, *problem);
        } else if (values_.contains(key)) {
            reportBadLine(lineNumber, "a second entry for a key already read");
        } else {
            values_.emplace(std::move(key), std::move(value));
        }
    }

    if (badLines > ReportedBadLines) {
        Log::Error(LogModule, file_.string() + ": " + std::to_string(badLines - ReportedBadLines) +
                                  " more unreadable lines skipped");
    }
    if (damaged) {
        keepDamagedCopy_ = true;
        damagedBytes_ = std::move(bytes);
        Log::Error(LogModule, file_.string() + " is damaged: kept " +
                                  std::to_string(values_.size()) +
                                  " entries; the file is copied aside before the next write");
    }
}

namespace {

const char* KindOf(const StoredSettings::Value& value) {
    if (std::holds_alternative<std::int32_t>(value)) return "an integer";
    if (std::holds_alternative<float>(value)) return "a float";
    return "a text";
}

std::string Shown(const StoredSettings::Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return nlohmann::json(*f).dump();
    return nlohmann::json(std::get<std::string>(value))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// T must be exactly one of the kinds Value holds. get_if does no conversion, so an integer 3 read
// through GetFloat gives the default, not 3.0.
template <class T>
T StoredSettings::Read(std::string_view key, T defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* value = std::get_if<T>(&it->second)) return *value;
    // Asked for as another kind: the file does not hold what the game wrote.
    if (misread_.insert(it->first).second) {
        Log::Warning(LogModule, file_.string() + ": \"" + it->first + "\" holds " +
                                    KindOf(it->second) + " (" + Shown(it->second) + "), not " +
                                    KindOf(Value(defaultValue)) + "; read as " +
                                    Shown(Value(defaultValue)) +
                                    ", and the file is copied aside before it is written over");
    }
    return defaultValue;
}

std::int32_t StoredSettings::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return Read<std::int32_t>(key, defaultValue);
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) const {
    return Read<float>(key, defaultValue);
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    return Read<std::string>(key, std::string(defaultValue));
}

void StoredSettings::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }

void StoredSettings::SetFloat(std::string_view key, float value) { Set(key, value); }

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    // Only a warning: the map keeps the bytes as given, and Serialize replaces them on the way to
    // the file.
    if (!IsValidUtf8(value)) {
        Log::Warning(LogModule, "text for key \"" + std::string(key) +
                                    "\" is not UTF-8; its bad bytes are stored as U+FFFD");
    }
    Set(key, std::string(value));
}

void StoredSettings::Set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // Rewriting an unchanged value must not cost a file write.
        if (SameValue(it->second, value)) return;
        // A value of another kind than the file held (a hand-edited file, another
        // program's): what the file says is kept aside before it is written over.
        if (it->second.index() != value.index() && !keepDamagedCopy_) {
            // Read now, because after the next Save the file would hold the new value. Bytes
            // already waiting to be copied are not replaced: the condition above skips this when
            // keepDamagedCopy_ is set.
            std::string bytes;
            int error = 0;
            if (ReadWholeFile(file_, bytes, error) == ReadResult::Read) {
                keepDamagedCopy_ = true;
                damagedBytes_ = std::move(bytes);
            }
        }
        it->second = std::move(value);
    } else {
        // Checked only when the key is new, so a known one does not warn at each set.
        if (!IsValidUtf8(key)) {
            Log::Warning(LogModule, "key \"" + std::string(key) +
                                        "\" is not UTF-8; its bad bytes are stored as U+FFFD");
        }
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

bool StoredSettings::HasKey(std::string_view key) const { return values_.contains(key); }

void StoredSettings::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // Deleting an absent key changes nothing, so it must not cost a file write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

// Returns true when nothing is left to write. Protected files are put aside first; then the
// content goes to a temporary file that is synced, closed and renamed. A failure returns false
// with dirty_ still set, so a later call tries again.
bool StoredSettings::Save() {
    if (!dirty_) return true;
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    // Tried again at every flush: the same failure is told once, until a save lands.
    const auto failed = [this](const std::string& message) {
        if (message != lastFailure_) Log::Error(LogModule, message);
        lastFailure_ = message;
        return false;
    };
    if (readOnly_) {
        return failed(file_.string() +
                      " could not be read at start, so it is not written; changes stay in memory");
    }
    try {
        const fs::path folder = FolderOf(file_);
        std::error_code folderError;
        fs::create_directories(folder, folderError);
        if (folderError) {
            return failed("cannot create folder " + folder.string() + " for " + file_.string() +
                          ": " + folderError.message());
        }

        if (moveAside_) {
            std::string problem;
            const auto moved = MoveAside(file_, problem);
            if (!moved) {
                return failed(file_.string() +
                              " is too big to read and could not be moved aside (" + problem +
                              "); not writing over it");
            }
            Log::Warning(LogModule, "moved " + file_.string() + " aside to " + moved->string());
            // Cleared at once, not at the end: if the write below fails, the next Save must not
            // try to move a file that is already gone.
            moveAside_ = false;
        }
        if (keepDamagedCopy_) {
            std::string problem;
            const auto copy = CopyAside(file_, damagedBytes_, problem);
            if (!copy) {
                return failed(file_.string() + " is damaged and could not be copied aside (" +
                              problem + "); not writing over it");
            }
            Log::Warning(LogModule, "copied damaged " + file_.string() + " to " + copy->string());
            // Cleared as soon as the copy is on disk, so a retry after a later failure does not
            // use up another numbered name.
            keepDamagedCopy_ = false;
            damagedBytes_ = std::string();
        }

        const std::string content = Serialize(values_);
        // Named for this process, so that no other write can meet it.
        const fs::path temporary = WithSuffix(file_, "." + std::to_string(::getpid()) + ".tmp");
        // For failures from here on, when the temporary file may exist: removes it, then reports
        // through failed.
        const auto fail = [&](const std::string& problem) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return failed("cannot save " + file_.string() + ": " + problem);
        };
        FileDescriptor fd(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (!fd.IsOpen())
            return fail("cannot create " + temporary.string() + ": " + ErrorText(errno));
        // The content must be synced before the rename, or a power cut could leave the file's name
        // on empty or partial data.
        if (auto problem = WriteAndSync(fd, content))
            return fail(temporary.string() + ": " + *problem);
        // rename replaces the target in one step, so a reader sees the old file or the new one,
        // never a mix. It works only within one file system, and the temporary file lies beside
        // the target.
        if (std::rename(temporary.c_str(), file_.c_str()) != 0) {
            return fail("cannot rename " + temporary.string() + ": " + ErrorText(errno));
        }
        // The new content is in place; only its survival of a power cut is in doubt.
        if (auto problem = SyncFolder(folder)) Log::Warning(LogModule, *problem);
    } catch (const std::exception& e) {
        return failed("cannot save " + file_.string() + ": " + e.what());
    }
    // Reached even when the folder sync failed, since the file already holds the new content.
    // Clearing lastFailure_ lets the same failure be logged again if it returns.
    dirty_ = false;
    lastFailure_.clear();
    SavedFiles::Written();
    return true;
}

StoredSettings::Entries StoredSettings::All() const { return values_; }

// Takes the entries without the comparison or kind check of Set, so the next Save writes even if
// nothing differs. A pending move or copy aside stays pending.
void StoredSettings::Replace(const Entries& entries) {
    values_ = entries;
    dirty_ = true;
}

void StoredSettings::FlushIfDue(double realTimeSeconds) {
    // A read-only store would only repeat its error every interval; Save and the
    // destructor still report it.
    if (!dirty_ || readOnly_) return;
    if (realTimeSeconds - lastFlush_ < FlushInterval) return;
    // Set before Save and whatever it returns, so a failing write is tried again after an
    // interval, not at every call.
    lastFlush_ = realTimeSeconds;
    Save();
}

}  // namespace engine
