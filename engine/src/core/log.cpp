/*
 * Sends log lines to stderr and to registered sinks, and offers a capture object that is itself a
 * sink for as long as it lives. Sinks, tokens, console level and mute count sit in one shared
 * state. The level and the mutes hold back console output only; sinks receive the line regardless.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<Log::SinkToken, Log::Sink>> sinks;
    Log::SinkToken nextToken = 1;
    LogLevel consoleLevel = LogLevel::Info;
    int consoleMutes = 0;
};

// Built on first use, so logging works even from the constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view module, std::string_view message) {
    LogState& state = State();
    const LogLine line{level, std::string(module), std::string(message)};
    if (state.consoleMutes == 0 && level >= state.consoleLevel) {
        // The lengths are passed along because a string_view need not end in a null.
        std::fprintf(stderr, "[%.*s] %.*s: %.*s\n", static_cast<int>(ToString(level).size()),
                     ToString(level).data(), static_cast<int>(module.size()), module.data(),
                     static_cast<int>(message.size()), message.data());
    }
    // A sink may add or remove sinks; walk a copy of the tokens.
    const auto sinks = state.sinks;
    // A sink removed by another during this walk still gets the current line, and one just added
    // first hears the next.
    for (const auto& [token, sink] : sinks) sink(line);
}

Log::SinkToken Log::AddSink(Sink sink) {
    LogState& state = State();
    const SinkToken token = state.nextToken++;
    state.sinks.emplace_back(token, std::move(sink));
    return token;
}

void Log::RemoveSink(SinkToken token) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }

// Mutes are counted, so they nest: after two mutes, one unmute leaves the console silent. An
// unmute too many is ignored.
void Log::SetConsoleMuted(bool muted) {
    if (muted) {
        ++State().consoleMutes;
    } else if (State().consoleMutes > 0) {
        --State().consoleMutes;
    }
}

// The sink holds this object's address, so the capture must stay in place until the destructor
// removes it.
LogCapture::LogCapture(bool muteConsole)
    : token_(Log::AddSink([this](const LogLine& line) { lines_.push_back(line); })),
      mutedConsole_(muteConsole) {
    if (mutedConsole_) Log::SetConsoleMuted(true);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(token_);
    if (mutedConsole_) Log::SetConsoleMuted(false);
}

// An empty text matches each line of the given level.
std::vector<LogLine> LogCapture::Find(LogLevel level, std::string_view text) const {
    std::vector<LogLine> found;
    for (const LogLine& line : lines_) {
        if (line.level == level && line.message.find(text) != std::string::npos)
            found.push_back(line);
    }
    return found;
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const LogLine& line : lines_) n += line.level == level ? 1 : 0;
    return n;
}

}  // namespace engine
