/*
 * Deletes files that ended runs left in the data folder and its replays folder, going by the
 * process number in their names. A file is removed only if its name fits one of two patterns and
 * that process no longer exists. Folders that cannot be read and files that cannot be removed are
 * passed over, and the count covers only what was really deleted.
 */
#include "app/leftovers.h"

#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tessaro::app {
namespace {

// The whole text must be a number above zero: "12x" is refused, and so are 0 and negatives, which
// kill would take as process groups.
std::optional<pid_t> PidIn(std::string_view text) {
    if (text.empty()) return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    if (error != std::errc() || end != text.data() + text.size() || pid <= 0) return std::nullopt;
    return pid;
}

// The process that left the file, by its name.
std::optional<pid_t> LeftBy(std::string_view name) {
    constexpr std::string_view Probe = ".write-probe-";
    if (name.starts_with(Probe)) return PidIn(name.substr(Probe.size()));
    constexpr std::string_view Temporary = ".tmp";
    if (!name.ends_with(Temporary)) return std::nullopt;
    name.remove_suffix(Temporary.size());
    // For "a.json.417.tmp" the suffix is already off, the last dot stands before 417, and that is
    // the number read. "a.tmp" has no dot left and is not touched.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    return PidIn(name.substr(dot + 1));
}

// Signal 0 sends nothing and only tests whether the process exists. A refusal for lack of
// permission means it does, so only ESRCH counts as gone.
bool Gone(pid_t pid) {
#ifdef __EMSCRIPTEN__
    (void)pid;
    return true;  // a page is the only process of its storage
#else
    return ::kill(pid, 0) != 0 && errno == ESRCH;
#endif
}

}  // namespace

int ClearLeftovers(const std::filesystem::path& folder) {
    int cleared = 0;
    for (const std::filesystem::path& place : {folder, folder / "replays"}) {
        std::error_code error;
        for (std::filesystem::directory_iterator it(place, error), end; !error && it != end;
             it.increment(error)) {
            std::error_code kind;
            if (!it->is_regular_file(kind)) continue;
            const std::optional<pid_t> pid = LeftBy(it->path().filename().string());
            if (!pid || !Gone(*pid)) continue;
            std::error_code removed;
            if (std::filesystem::remove(it->path(), removed)) ++cleared;
        }
    }
    return cleared;
}

}  // namespace tessaro::app
