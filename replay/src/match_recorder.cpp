/*
 * Records a match while it is played: a header, then the stream's chunks, appended to a journal on
 * disk and kept in memory as well. MatchBegins only prepares the header; recording starts when the
 * game scene loads. From then on AfterFrame has to follow each frame, as it ends the frame in the
 * stream and decides when a chunk is written. A final score sets a flag which the next AfterFrame
 * turns into Finish; a match cut short goes through Close instead.
 */
#include "replay/match_recorder.h"

#include <cstring>
#include <utility>

#include "core/data.h"
#include "core/match_events.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/replay/recording_backend.h"
#include "engine/replay/replay.h"
#include "flow/scenes.h"
#include "platform/match_result.h"
#include "platform/utc_time.h"
#include "replay/match_checkpoint.h"

namespace tessaro::replay {
namespace {

constexpr const char* Module = "replay";

}  // namespace

MatchRecorder::MatchRecorder(engine::RecordingBackend& backend,
                             std::filesystem::path resourcesFolder,
                             std::optional<std::filesystem::path> copyFolder, std::string bot)
    : backend_(backend),
      resources_(std::move(resourcesFolder)),
      copyFolder_(std::move(copyFolder)),
      bot_(std::move(bot)),
      catalogues_(CatalogueHash(resources_)) {
    chunks_.reserve(std::size_t{32} * 1024);
    chunk_.reserve(std::size_t{4} * 1024);
    // The summary's points (time and lives) reach the journal with the frame
    // that added them, not up to a second later: a kill in between keeps them.
    summarySubscription_ =
        MatchEvents::OnSummary.Subscribe([this](const SummaryShown&) { appendNow_ = true; });
    resultSubscription_ = MatchEvents::OnMatchResult.Subscribe(
        [this](const platform::MatchResult& result, bool reported) {
            if (reported) FinalScore(result.score, platform::BreakdownToJson(result.breakdown));
        });
}

// Closing still uses the backend, held by reference, so the backend must outlive the recorder.
MatchRecorder::~MatchRecorder() { Close(); }

void MatchRecorder::MatchBegins(const platform::MatchDescription& match,
                                const platform::MatchRules& rules, std::uint64_t seed,
                                std::filesystem::path file, std::string deal) {
    if (recording_) {
        // A new match before the last one ended: what was recorded stays as it is.
        Close();
    }
    // Holds what is known before the scene loads; Begin adds the settings, platform and clock. A
    // second call before then replaces the first.
    Pending pending;
    pending.header.build = BuildId();
    pending.header.simulation = SimulationId();
    pending.header.catalogues = catalogues_;
    pending.header.tournament = match.name;
    pending.header.seed = seed;
    pending.header.isCash = match.isCash;
    pending.header.bot = bot_;
    pending.header.deal = std::move(deal);
    pending.header.rules = rules;
    for (const std::string_view name : MatchCheckpoint::Names)
        pending.header.checkpoint.emplace_back(name);
    pending.header.startedAt = platform::UtcTimeNow();
    pending.file = std::move(file);
    pending_ = std::move(pending);
}

void MatchRecorder::SceneLoading(std::string_view scene) {
    // Other scenes leave the pending match waiting. Begin empties it, so loading the game scene
    // again without a new MatchBegins starts no second recording.
    if (!pending_ || scene != ToString(Scenes::Game)) return;
    Begin();
}

void MatchRecorder::Begin() {
    engine::Runtime& runtime = engine::Runtime::Current();
    header_ = std::move(pending_->header);
    file_ = std::move(pending_->file);
    pending_.reset();
    // Read here and not in MatchBegins: the replay is put back to these values before its first
    // frame, so they must be those of the moment the stream begins.
    header_.settings = runtime.Settings().All();
    header_.platform = backend_.Platform();
    header_.clock = runtime.Clock();
    chunks_.clear();
    ending_ = false;
    backend_.BeginStream();
    recording_ = true;
    checkpointDue_ = engine::TicksPerSecond;
    if (auto failed = journal_.Open(file_, engine::ReplayHead(ReplayHeaderJson(header_)))) {
        Failed(*failed);
    }
}

void MatchRecorder::SharedValue(float value) {
    if (!recording_) return;
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    backend_.AddShared(bits);
}

void MatchRecorder::FinalScore(int score, nlohmann::ordered_json breakdown) {
    if (!recording_) return;
    // The claim waits in the header until AfterFrame, so that the frame which reported the score
    // is still recorded, with its checkpoint, before the file is finished.
    header_.claim = ReplayClaim{score, std::move(breakdown)};
    ending_ = true;
}

void MatchRecorder::AfterFrame() {
    if (!recording_) return;
    // A checkpoint falls due on the first frame to reach the mark, and the mark then moves past
    // the stream's time: with it at 1 s, a frame ending at 2.3 s closes one chunk and sets it to 3
    // s.
    const bool due = backend_.StreamTicks() >= checkpointDue_ || std::exchange(appendNow_, false);
    if (ending_ || due) {
        CloseChunk();
        while (checkpointDue_ <= backend_.StreamTicks()) checkpointDue_ += engine::TicksPerSecond;
    } else {
        backend_.EndFrame();
    }
    if (ending_) Finish();
}

void MatchRecorder::CloseChunk() {
    const MatchCheckpoint::Values values = MatchCheckpoint::Capture();
    backend_.EndFrame(values);
    chunk_.clear();
    backend_.TakeChunk(chunk_);
    if (chunk_.empty()) return;
    // Kept even though the journal has them: the whole file in Finish and the copy in Close are
    // built from these bytes.
    chunks_ += chunk_;
    if (journal_.IsOpen()) {
        if (auto failed = journal_.Append(chunk_, backend_.WallClockSeconds())) Failed(*failed);
    }
}

void MatchRecorder::Finish() {
    header_.frames = backend_.FramesRecorded();
    backend_.EndStream();
    recording_ = false;
    ending_ = false;
    // The journal was opened with a header that had no frame count or claim, so the file is put
    // together again with the completed header before the same chunks.
    const std::string whole = engine::ReplayHead(ReplayHeaderJson(header_)) + chunks_;
    if (auto failed = journal_.Finish(whole)) {
        Failed(*failed);
        return;
    }
    if (copyFolder_) {
        std::error_code ec;
        std::filesystem::create_directories(*copyFolder_, ec);
        if (auto failed = engine::WriteFileAtomically(*copyFolder_ / file_.filename(), whole))
            Failed(*failed);
    }
}

void MatchRecorder::Close() {
    if (!recording_) return;
    // The frame under way when the game stopped ends the journal.
    CloseChunk();
    backend_.EndStream();
    recording_ = false;
    journal_.Close();
    if (copyFolder_) {
        std::error_code ec;
        std::filesystem::create_directories(*copyFolder_, ec);
        const std::string whole = engine::ReplayHead(ReplayHeaderJson(header_)) + chunks_;
        if (auto failed = engine::WriteFileAtomically(*copyFolder_ / file_.filename(), whole))
            Failed(*failed);
    }
}

void MatchRecorder::Failed(const std::string& why) {
    engine::Log::Error(Module, "the match's replay " + file_.string() + " cannot be kept: " + why);
}

}  // namespace tessaro::replay
