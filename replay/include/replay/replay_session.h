#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/game_over_data.h"
#include "engine/core/backend.h"
#include "engine/replay/replay_reader.h"
#include "replay/replay_header.h"

namespace engine {
class ReplayBackend;
class Runtime;
}  // namespace engine

namespace tessaro::replay {

class StandInTournament;

// Where the game's data lies (the catalogues, pictures and sounds).
struct GameDataFolders {
    std::filesystem::path resources;
    std::filesystem::path packaged;
};

// One recorded match run again: a fresh engine fed by the replay, the game's
// persistent objects built as at start-up, then put where the match began
// (clocks, generator, settings, rules), and the match's frames one by one.
// Every checkpoint is compared as it passes; the first difference ends the run.
class ReplaySession {
public:
    struct Mismatch {
        std::int64_t frame = 0;
        std::string what;
        std::string recorded;
        std::string replayed;
    };

    // Nothing, with the reason in `error`, for a replay that cannot be run here
    // (another build's or catalogue's, a damaged header, a frame past its
    // bounds). The stream is read as it runs, a chunk at a time. `output`
    // draws and plays the sound when given; it must outlive the session.
    static std::unique_ptr<ReplaySession> Open(const engine::ReplaySource& source,
                                               const GameDataFolders& data,
                                               std::shared_ptr<engine::Backend> output,
                                               std::string& error);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Runs the next recorded frame; false once there is none or the replay diverged.
    bool Step();
    // Runs every frame left; what `Step` ends on.
    void RunToEnd();

    const ReplayHeader& Header() const { return header_; }
    std::int64_t Frame() const;
    std::int64_t FrameTotal() const;
    // Game time all the stream's frames take, pauses and all.
    engine::Ticks StreamTicks() const { return streamTicks_; }
    // Game seconds the match has run, at the current frame.
    double MatchSeconds() const;
    const std::optional<Mismatch>& Diverged() const { return mismatch_; }
    // The final score the match reported, once it has.
    std::optional<std::int64_t> FinalScore() const;
    // The running score now, and the last breakdown the match showed.
    std::int64_t Score() const;
    nlohmann::ordered_json Breakdown() const;
    // After the last frame: a difference from the header's claim, if any.
    std::optional<Mismatch> CompareClaim() const;

private:
    ReplaySession() = default;
    void Check();

    ReplayHeader header_;
    engine::ReplayBackend* backend_ = nullptr;
    std::shared_ptr<StandInTournament> tournament_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::Ticks startTicks_ = 0;
    engine::Ticks streamTicks_ = 0;
    std::optional<GameOverData> gameOver_;
    std::optional<Mismatch> mismatch_;
};

// The game's process-wide state back to how a process starts, so that one
// process can run several replays (or a replay before the game) in turn.
void RestoreGameStatics();

// The breakdown of the match as the summary holds it (Score, TimeScore, ...,
// TotalScore); an empty object when there is none.
nlohmann::ordered_json CurrentBreakdown();

}  // namespace tessaro::replay
