#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/subscription.h"

namespace tessaro::app {

// Writes the match log: one JSON object per line, in the order things happen,
// each with the game time since start-up ("t") and its "event". Warnings and
// errors of the engine's log ride on the next line written, as its
// "warnings": a field readers of the log may ignore, where a new kind of
// event would fail whoever checks the events against their fixed list.
class MatchLogger {
public:
    explicit MatchLogger(const std::filesystem::path& file);
    ~MatchLogger();
    MatchLogger(const MatchLogger&) = delete;
    MatchLogger& operator=(const MatchLogger&) = delete;

    bool IsOpen() const { return out_.good(); }
    // Keeps listening to the running score, which a match's end stops.
    void AfterFrame();

    // What the game itself does not announce: a platform match about to
    // begin. (The summary and the score reported, none outside a platform
    // match, are heard as the match's events.)
    void MatchBegin(const std::string& match, const nlohmann::ordered_json& rules,
                    const nlohmann::ordered_json& isCash);

private:
    void Write(const std::string& event, nlohmann::ordered_json fields);

    std::ofstream out_;
    engine::Subscription levelSubscription_;
    engine::Subscription throwSubscription_;
    engine::Subscription hitSubscription_;
    engine::Subscription strikeSubscription_;
    engine::Subscription destroyedSubscription_;
    engine::Subscription endSubscription_;
    engine::Subscription summarySubscription_;
    engine::Subscription resultSubscription_;
    engine::Subscription scoreSubscription_;
    engine::Log::SinkToken logSink_ = 0;
    nlohmann::ordered_json warnings_ = nlohmann::ordered_json::array();
};

}  // namespace tessaro::app
