#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/subscription.h"
#include "engine/replay/replay_journal.h"
#include "platform/tournament_platform.h"
#include "replay/replay_header.h"

namespace engine {
class RecordingBackend;
}

namespace tessaro::replay {

// Records every platform match as it plays: from the moment its scene loads
// to the frame its final score is sent, into a journal on disk, appended once
// a game second with a checkpoint; at its end, the whole replay with its claim
// takes the journal's place (and a copy goes to the --record folder).
class MatchRecorder {
public:
    // `bot`: the built-in player that plays, named in every replay; empty for a person.
    MatchRecorder(engine::RecordingBackend& backend, std::filesystem::path resourcesFolder,
                  std::optional<std::filesystem::path> copyFolder, std::string bot = {});
    ~MatchRecorder();
    MatchRecorder(const MatchRecorder&) = delete;
    MatchRecorder& operator=(const MatchRecorder&) = delete;

    // The platform began a match; it is recorded from its scene's load on,
    // into `file`. `deal`: the one a tournament service signed for it, if any.
    void MatchBegins(const platform::MatchDescription& match, const platform::MatchRules& rules,
                     std::uint64_t seed, std::filesystem::path file, std::string deal = {});
    // From the engine, as each scene loads.
    void SceneLoading(std::string_view scene);
    void SharedValue(float value);
    // The final score went to the platform: the stream ends with this frame.
    // (Heard as the match's result, which the recorder listens to.)
    void FinalScore(int score, nlohmann::ordered_json breakdown);
    // After every frame.
    void AfterFrame();
    // Leaves a match that is still playing on disk as far as it went.
    void Close();

private:
    void Begin();
    // Ends the frame under way with a checkpoint and appends what was recorded since the last
    // chunk.
    void CloseChunk();
    void Finish();
    void Failed(const std::string& why);

    engine::RecordingBackend& backend_;
    std::filesystem::path resources_;
    std::optional<std::filesystem::path> copyFolder_;
    std::string bot_;
    std::string catalogues_;

    struct Pending {
        ReplayHeader header;
        std::filesystem::path file;
    };
    std::optional<Pending> pending_;
    ReplayHeader header_;
    std::filesystem::path file_;
    engine::ReplayJournal journal_;
    // Every chunk so far, for the whole replay at the end.
    std::string chunks_;
    std::string chunk_;
    bool recording_ = false;
    bool ending_ = false;
    engine::Ticks checkpointDue_ = 0;
    engine::Subscription summarySubscription_;
    engine::Subscription resultSubscription_;
    // The frame just run showed the summary: appended at its end.
    bool appendNow_ = false;
};

}  // namespace tessaro::replay
