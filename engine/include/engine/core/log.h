#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string module;   // who wrote it: "engine", "storage", "params", ...
    std::string message;  // the text, exactly as written
};

// The process-wide log. Lines go to every sink in order of registration; with
// no sink registered (or all captures gone) they go to standard error.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;
    using SinkToken = std::uint64_t;

    static void Write(LogLevel level, std::string_view module, std::string_view message);
    static void Info(std::string_view module, std::string_view message) {
        Write(LogLevel::Info, module, message);
    }
    static void Warning(std::string_view module, std::string_view message) {
        Write(LogLevel::Warning, module, message);
    }
    static void Error(std::string_view module, std::string_view message) {
        Write(LogLevel::Error, module, message);
    }

    static SinkToken AddSink(Sink sink);
    static void RemoveSink(SinkToken token);

    // Lines below this level are not echoed to standard error (default: Info).
    static void SetConsoleLevel(LogLevel level);
    // While true, standard error gets nothing at all (tests capture instead).
    static void SetConsoleMuted(bool muted);
};

// Records every line written while it lives; tests assert on what it holds.
class LogCapture {
public:
    explicit LogCapture(bool muteConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // Lines of one level whose message contains the given text.
    std::vector<LogLine> Find(LogLevel level, std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const {
        return !Find(level, text).empty();
    }
    std::size_t Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Log::SinkToken token_;
    bool mutedConsole_;
};

}  // namespace engine
