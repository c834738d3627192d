/*
 * Plays a recorded match again in the engine and finds the first point where it departs from the
 * recording. Open refuses a replay this build cannot reproduce, then rebuilds the state a match
 * starts from; Step runs one frame and Check compares it with the recorded checkpoint. Once a
 * mismatch is set, no further frame runs, and CompareClaim reports it ahead of the final score and
 * breakdown. The game's statics and the platform services are shared by the whole process, so two
 * sessions alive at once would overwrite each other's state.
 */
#include "replay/replay_session.h"

#include <cstdio>
#include <cstring>

#include "core/data.h"
#include "core/game_param.h"
#include "engine/core/float_text.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/replay/replay_backend.h"
#include "flow/analytics_manager.h"
#include "flow/home_manager.h"
#include "flow/persistent_manager.h"
#include "flow/scenes.h"
#include "hud/swipe_detector.h"
#include "infra/stream_sprite_loader.h"
#include "platform/analytics_service.h"
#include "platform/match_result.h"
#include "platform/shared_random.h"
#include "platform/social_sdk.h"
#include "platform/tournament_platform.h"
#include "replay/match_checkpoint.h"
#include "replay/replay_scan.h"
#include "replay/stand_in_tournament.h"
#include "scenes/scene_registry.h"

namespace tessaro::replay {
namespace {

using Json = nlohmann::ordered_json;

// Checkpoint values are all stored as 64-bit integers, so the name decides how one is read back
// for display.
std::string ShowValue(std::string_view name, std::int64_t value) {
    char text[48];
    if (name == "target angle") {
        // The low 32 bits are a float's bit pattern: 1065353216 (0x3F800000) shows as "1". Nine
        // significant digits are enough to tell any two different floats apart.
        const auto bits = static_cast<std::uint32_t>(value);
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
    } else if (name == "stuck objects' places") {
        std::snprintf(text, sizeof text, "%08llx", static_cast<unsigned long long>(value));
    } else if (name == "state") {
        static constexpr const char* States[] = {"Prepare", "Playing", "GameOver", "FinishState"};
        // A value outside the table falls through to the plain number: 2 gives "GameOver", 7 gives
        // "7".
        if (value >= 0 && value < 4) return States[value];
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    } else {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    }
    return text;
}

// A string is shown bare because dump() would put quotes around it.
std::string ShowJson(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

// Statics outlive a session, so without this a second replay in the same process would start from
// what the first one left behind. A static that influences the match has to be reset here as well.
void RestoreGameStatics() {
    Data::RestoreInitialState();
    GameParam::RestoreInitialState();
    AnalyticsManager::RestoreInitialState();
    SwipeDetector::RestoreInitialState();
    StreamSpriteLoader::RestoreInitialState();
    HomeManager::playWithoutPlatform = false;
}

// Reads the live game data, unlike ReplaySession::Breakdown, which uses the reported result or the
// copy Check keeps.
Json CurrentBreakdown() {
    const auto data = Data::GameOverData();
    return data ? platform::BreakdownToJson(data->ToBreakdown()) : Json::object();
}

// Returns null with the reason in error when the replay is refused. The header checks come before
// the full scan, so a replay from another build is turned away without reading all its frames.
std::unique_ptr<ReplaySession> ReplaySession::Open(const engine::ReplaySource& source,
                                                   const GameDataFolders& data,
                                                   std::shared_ptr<engine::Backend> output,
                                                   std::string& error) {
    // This reader is handed to the backend later. ScanReplay opens its own on the same source, so
    // the scan does not use up the frames to be played.
    std::unique_ptr<engine::ReplayReader> reader = engine::ReplayReader::Open(source, error);
    if (!reader) return nullptr;
    std::optional<ReplayHeader> header = ReplayHeaderFromJson(reader->Header(), error);
    if (!header) return nullptr;
    // Another simulation's bits differ for no fault of the player's: said as
    // such, never as a mismatch.
    if (header->simulation != SimulationId()) {
        error = "recorded by another simulation (" +
                (header->simulation.empty() ? std::string("unnamed") : header->simulation) +
                "), this is " + SimulationId();
        return nullptr;
    }
    if (header->build != BuildId()) {
        error = "recorded by build " + header->build + ", this is build " + BuildId();
        return nullptr;
    }
    const std::string catalogues = CatalogueHash(data.resources);
    if (header->catalogues != catalogues) {
        error = "recorded with other catalogues (" + header->catalogues + ", these are " +
                catalogues + ")";
        return nullptr;
    }
    // Check pairs recorded values with names by position, so the counts have to agree.
    if (header->checkpoint.size() != MatchCheckpoint::Names.size()) {
        error = "its checkpoints hold " + std::to_string(header->checkpoint.size()) +
                " values, this build's " + std::to_string(MatchCheckpoint::Names.size());
        return nullptr;
    }
    // Every frame checked before the simulation sees any.
    const std::optional<engine::ReplayLead> lead = ScanReplay(source, *header, error);
    if (!lead) return nullptr;

    std::unique_ptr<ReplaySession> session(new ReplaySession());
    ReplaySession& s = *session;
    // The local header is moved from here on; use header_ instead.
    s.header_ = std::move(*header);
    s.streamTicks_ = lead->duration;
    RestoreGameStatics();
    platform::SetSocial(nullptr);
    platform::SetAnalytics(nullptr);

    auto backend = std::make_unique<engine::ReplayBackend>(std::move(reader), *lead,
                                                           s.header_.platform, std::move(output));
    // The runtime takes ownership of the backend below, so this plain pointer, and the copy the
    // draw callback captures, are valid only while runtime_ lives.
    s.backend_ = backend.get();
    engine::ReplayBackend* feed = s.backend_;
    // The platform's draws are a function of the match's seed: made again
    // here, never taken from the file, which must hold the same.
    auto random = std::make_shared<platform::SharedRandom>(s.header_.seed);
    s.tournament_ = std::make_shared<StandInTournament>(
        s.header_.rules, [feed, random]() -> std::optional<float> {
            const std::optional<std::uint32_t> recorded = feed->TakeShared();
            // With no recorded draw left, the generator is not advanced either.
            if (!recorded) return std::nullopt;
            const float made = random->NextFloat();
            std::uint32_t madeBits = 0;
            std::memcpy(&madeBits, &made, sizeof madeBits);
            // Compared as bits, so even 0.0 against -0.0 counts as a difference. It is reported to
            // the backend and play goes on with the draw made here.
            if (*recorded != madeBits) {
                float value = 0;
                std::memcpy(&value, &*recorded, sizeof value);
                feed->Differs("shared draw", engine::ShortestText(value),
                              engine::ShortestText(made));
            }
            return made;
        });
    platform::SetTournament(s.tournament_);

    engine::RuntimeOptions options;
    options.inMemory = true;
    options.resourcesFolder = data.resources;
    options.packagedFolder = data.packaged;
    // A constant, so repeated replays of one file start the engine from the same seed.
    options.randomSeed = 1;
    s.runtime_ = std::make_unique<engine::Runtime>(std::move(backend), options);
    engine::Runtime& runtime = *s.runtime_;

    // The objects that live for the whole run, as start-up builds them, and
    // their first frame, so that they stand as they stood when the match began.
    scenes::RegisterScenes();
    engine::SceneManager::LoadScene(static_cast<int>(Scenes::Init));
    runtime.RunFrame();
    // A match always begins behind the opaque shield (the Play tap or the
    // summary's submission raised it).
    PersistentManager::StartLoading(true);

    // Then the match's own start: its rules, the player's records, the clocks.
    GameParam::InitWith(s.header_.rules);
    // Settings and clock are put back after the Init frame, so whatever start-up did to them is
    // replaced by the recorded values before the Game scene loads.
    runtime.Settings().Replace(s.header_.settings);
    runtime.ResumeClock(s.header_.clock);
    s.startTicks_ = s.header_.clock.now;
    s.backend_->Begin();
    engine::SceneManager::LoadScene(static_cast<int>(Scenes::Game));
    // Compares once before any Step, so a difference already present after start-up stops the
    // session at its first frame.
    s.Check();
    return session;
}

// The runtime goes first, while the tournament is still set, so game code that runs during
// teardown can still reach it.
ReplaySession::~ReplaySession() {
    runtime_.reset();
    platform::SetTournament(nullptr);
}

std::int64_t ReplaySession::Frame() const { return backend_->Frame(); }
std::int64_t ReplaySession::FrameTotal() const { return backend_->FrameTotal(); }

double ReplaySession::MatchSeconds() const {
    return engine::TicksToSeconds(runtime_->Now() - startTicks_);
}

std::optional<std::int64_t> ReplaySession::FinalScore() const {
    const std::optional<platform::MatchResult>& result = tournament_->Result();
    if (!result) return std::nullopt;
    return result->score;
}

nlohmann::ordered_json ReplaySession::Breakdown() const {
    // The result's own, once the match reported it; before, as it stood last.
    if (const auto& result = tournament_->Result())
        return platform::BreakdownToJson(result->breakdown);
    return gameOver_ ? platform::BreakdownToJson(gameOver_->ToBreakdown()) : Json::object();
}

// Before a result is reported, this is the running score from the game data.
std::int64_t ReplaySession::Score() const { return FinalScore().value_or(Data::Score()); }

// The return value says whether another call is worthwhile, not whether a frame ran: the call that
// plays the last frame returns false.
bool ReplaySession::Step() {
    if (mismatch_ || !backend_->HasNextFrame()) return false;
    runtime_->RunFrame();
    Check();
    return !mismatch_ && backend_->HasNextFrame();
}

void ReplaySession::RunToEnd() {
    while (Step()) {
    }
}

// Records at most one mismatch per call, and Step runs nothing after it, so the first difference
// is the one reported.
void ReplaySession::Check() {
    // Copied, not shown: the text is made once, when someone asks.
    if (const auto data = Data::GameOverData()) gameOver_ = *data;
    const std::int64_t frame = backend_->Frame();
    // A divergence the backend noticed comes before the checkpoint and keeps its own frame number,
    // which may be earlier than the current one.
    if (const auto& diverged = backend_->Diverged()) {
        mismatch_ =
            Mismatch{diverged->frame, diverged->what, diverged->recorded, diverged->replayed};
        return;
    }
    const std::optional<std::span<const std::int64_t>> recorded = backend_->RecordedCheckpoint();
    if (!recorded) return;
    const MatchCheckpoint::Values now = MatchCheckpoint::Capture();
    if (recorded->size() != now.size()) {
        mismatch_ = Mismatch{frame, "checkpoint size", std::to_string(recorded->size()),
                             std::to_string(now.size())};
        return;
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        // Exact equality with no tolerance; the target angle too is compared by its bits.
        if ((*recorded)[i] == now[i]) continue;
        const std::string_view name = MatchCheckpoint::Names[i];
        mismatch_ = Mismatch{frame, std::string(name), ShowValue(name, (*recorded)[i]),
                             ShowValue(name, now[i])};
        return;
    }
}

// Meant to be called once the replay has run to its end. An empty answer means no difference was
// found, which includes a replay that carries no claim.
std::optional<ReplaySession::Mismatch> ReplaySession::CompareClaim() const {
    if (mismatch_) return mismatch_;
    if (!header_.claim) return std::nullopt;
    const std::int64_t last = backend_->Frame();
    const std::optional<std::int64_t> final = FinalScore();
    // A claimed score needs a reported result; the running score is not accepted in its place.
    if (!final) return Mismatch{last, "final score", std::to_string(header_.claim->score), "none"};
    if (*final != header_.claim->score)
        return Mismatch{last, "final score", std::to_string(header_.claim->score),
                        std::to_string(*final)};
    const Json breakdown = Breakdown();
    // Only the claim's own keys are compared, so extra entries in the replayed breakdown are
    // ignored. A claimed key the replay lacks reads as "none": a claimed 12 gives 12 against none.
    for (const auto& [key, value] : header_.claim->breakdown.items()) {
        const auto found = breakdown.find(key);
        const Json replayed = found == breakdown.end() ? Json("none") : *found;
        if (replayed != value) return Mismatch{last, key, ShowJson(value), ShowJson(replayed)};
    }
    return std::nullopt;
}

}  // namespace tessaro::replay
