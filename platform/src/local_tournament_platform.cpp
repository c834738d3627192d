#include "platform/local_tournament_platform.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "lobby_screen.h"
#include "platform/utc_time.h"
#include "platform_ui.h"
#include "results_screen.h"

namespace platform {
namespace {

constexpr const char* Module = "platform";

std::string Terms(const TournamentData& tournament) {
    return tournament.EntryText() + " · " + tournament.RulesSummary();
}

}  // namespace

LocalTournamentPlatform::LocalTournamentPlatform(const std::filesystem::path& dataFolder,
                                                 std::optional<std::uint64_t> fixedSeed,
                                                 std::optional<MatchRules> rules)
    : dataFolder_(dataFolder),
      fixedSeed_(fixedSeed),
      rules_(std::move(rules)),
      history_(dataFolder / MatchHistory::FileName),
      pending_(dataFolder / PendingResults::FileName) {
    pending_.WriteInto(history_);
}

LocalTournamentPlatform::~LocalTournamentPlatform() {
    // The screens' buttons call back into this platform.
    if (engine::SceneObject* canvas = canvas_.Get()) engine::Destroy(*canvas);
}

void LocalTournamentPlatform::Launch(std::shared_ptr<MatchDelegate> matchDelegate) {
    if (inProgress_) {
        engine::Log::Warning(
            Module,
            "launched again during a match; that match is given up, to be settled from its replay");
        inProgress_ = false;
        matchRow_.reset();
    }
    delegate_ = std::move(matchDelegate);
    ShowLobby();
}

MatchRules LocalTournamentPlatform::GetMatchRules() const {
    if (dealt_) return dealt_->rules;
    if (rules_) return *rules_;
    const TournamentData* tournament = CurrentTournament();
    return tournament ? tournament->rules : MatchRules{};
}

void LocalTournamentPlatform::UpdateCurrentScore(int score) {
    if (inProgress_) currentScore_ = score;
}

void LocalTournamentPlatform::ReportFinalResult(const MatchResult& result) {
    Finish(result.score, BreakdownToJson(result.breakdown));
}

void LocalTournamentPlatform::ReportFinalScore(int score) {
    Finish(score, nlohmann::json::object());
}

void LocalTournamentPlatform::Finish(int score, nlohmann::json breakdown) {
    if (!inProgress_) {
        engine::Log::Warning(Module, "a final score of " + std::to_string(score) +
                                         " came with no match in progress; it is ignored");
        return;
    }
    inProgress_ = false;
    currentScore_ = score;
    const TournamentData& tournament = *CurrentTournament();
    const TournamentStats before = StatsFor(tournament.name);

    MatchRecord record;
    record.tournament = tournament.name;
    record.seed = seed_;
    record.score = score;
    record.breakdown = std::move(breakdown);
    record.playedAt = UtcTimeNow();
    record.status = MatchRecord::Claimed;
    record.replay = replay_;
    // The player's records (high score, match counts) reach the disk first:
    // a kill between the two leaves them ahead of the history, never behind.
    if (engine::Runtime::Exists()) engine::Runtime::Current().Settings().Save();
    const std::optional<std::int64_t> row = std::exchange(matchRow_, std::nullopt);
    std::optional<std::int64_t> stored;
    if (!row) {
        stored = history_.Insert(record);
    } else if (history_.Settle(*row, record)) {
        stored = row;
    }
    if (stored && judge_ && !replay_.empty()) {
        claims_.push_back({*stored, tournament.name, score, dataFolder_ / replay_});
    }
    if (dealer_ && dealt_ && !replay_.empty()) dealer_->HandIn(*dealt_, dataFolder_ / replay_);
    if (!stored) {
        pending_.Keep(row, record);
        TournamentStats& unsaved = unsaved_[tournament.name];
        unsaved.bestScore = unsaved.matchesPlayed == 0 ? score : std::max(unsaved.bestScore, score);
        ++unsaved.matchesPlayed;
    }
    engine::Log::Info(Module, "match of " + tournament.name + " ended with " +
                                  std::to_string(score) + " (seed " + std::to_string(seed_) + ")");

    if (!BuildScreens()) return;
    lobby_->Hide();
    results_->Show({.tournament = tournament.name,
                    .terms = Terms(tournament),
                    .score = score,
                    .stats = StatsFor(tournament.name),
                    .newBest = score > 0 && (before.matchesPlayed == 0 || score > before.bestScore),
                    .seed = seed_,
                    .watchable = Watchable(replay_)});
    canvas_->SetActive(true);
}

void LocalTournamentPlatform::AfterFrame() {
    if (dealer_) dealer_->AfterFrame();
    if (!judge_) return;
    if (judging_) {
        if (judge_->Busy()) return;
        Conclude(judge_->Poll());
    }
    // The replay reaches the disk at the end of the frame that claimed it.
    if (claims_.empty()) return;
    std::error_code error;
    if (!std::filesystem::exists(claims_.front().replay, error)) return;
    judging_ = judge_->Start(claims_.front().replay);
    if (!judging_) {
        engine::Log::Warning(Module, "the match of " + claims_.front().tournament +
                                         " cannot be judged now; it is at the next start");
        claims_.pop_front();
    }
}

int LocalTournamentPlatform::AwaitVerdicts(double seconds) {
    if (!judge_) return static_cast<int>(claims_.size());
    while (!claims_.empty()) {
        if (!judging_) {
            AfterFrame();
            if (!judging_) break;
        }
        const std::optional<ReplayVerdict> verdict = judge_->Wait(seconds);
        if (judge_->Busy()) break;
        Conclude(verdict);
    }
    return static_cast<int>(claims_.size());
}

void LocalTournamentPlatform::Conclude(const std::optional<ReplayVerdict>& verdict) {
    judging_ = false;
    const Claim claim = claims_.front();
    claims_.pop_front();
    // A judge that failed gives none: the claim waits for the next start.
    if (verdict) Judged(claim, *verdict);
}

void LocalTournamentPlatform::Judged(const Claim& claim, const ReplayVerdict& verdict) {
    const JudgedClaim judged = JudgeClaim(claim.score, verdict);
    if (!history_.Judge(claim.row, judged.score, judged.status, judged.verdict)) return;
    if (judged.status == MatchRecord::Finished) {
        engine::Log::Info(Module, "the match of " + claim.tournament + " with " +
                                      std::to_string(claim.score) + " is verified by its replay");
    } else {
        engine::Log::Warning(Module, "the claim of " + std::to_string(claim.score) + " in " +
                                         claim.tournament + " is refused: " + judged.verdict);
    }
}

bool LocalTournamentPlatform::StartTournament(const std::string& name) {
    BuildScreens();
    if (tournaments_) {
        for (std::size_t i = 0; i < tournaments_->data.size(); ++i) {
            if (tournaments_->data[i].name == name) {
                BeginMatch(i);
                return true;
            }
        }
    }
    engine::Log::Warning(Module, "there is no tournament named \"" + name + "\"");
    return false;
}

LocalTournamentPlatform::Screen LocalTournamentPlatform::Shown() const {
    const engine::SceneObject* canvas = canvas_.Get();
    if (!canvas || !canvas->ActiveSelf()) return Screen::None;
    if (lobby_ && lobby_->IsShown()) return Screen::Lobby;
    if (results_ && results_->IsShown()) return Screen::Results;
    return Screen::None;
}

std::filesystem::path LocalTournamentPlatform::CurrentReplayFile() const {
    return replay_.empty() ? std::filesystem::path() : dataFolder_ / replay_;
}

const TournamentData* LocalTournamentPlatform::CurrentTournament() const {
    if (!current_ || !tournaments_ || *current_ >= tournaments_->data.size()) return nullptr;
    return &tournaments_->data[*current_];
}

TournamentStats LocalTournamentPlatform::StatsFor(const std::string& tournament) const {
    TournamentStats stats = history_.StatsFor(tournament);
    const auto unsaved = unsaved_.find(tournament);
    if (unsaved != unsaved_.end()) {
        stats.bestScore = stats.matchesPlayed == 0
                              ? unsaved->second.bestScore
                              : std::max(stats.bestScore, unsaved->second.bestScore);
        stats.matchesPlayed += unsaved->second.matchesPlayed;
    }
    return stats;
}

bool LocalTournamentPlatform::BuildScreens() {
    if (canvas_) return true;
    if (!engine::Runtime::Exists()) {
        engine::Log::Error(Module, "the screens need the engine running");
        return false;
    }
    // The cards and the results describe the rules that are really played.
    const std::shared_ptr<const TournamentsData> loaded = TournamentsData::GetFile();
    if (loaded && rules_) {
        TournamentsData played = *loaded;
        for (TournamentData& tournament : played.data) tournament.rules = *rules_;
        tournaments_ = std::make_shared<const TournamentsData>(std::move(played));
    } else {
        tournaments_ = loaded;
    }

    engine::SceneObject& canvas = engine::CreateObject("TournamentPlatform");
    auto& screens = canvas.AddComponent<engine::Canvas>();
    screens.SetSortingOrder(CanvasSortingOrder);
    // The back key leaves the lobby or the results for the game's home, as
    // their ✕ and Exit do; it does not quit the game from here.
    screens.SetBackAction([this] { Exit(); });
    engine::SceneManager::DontDestroyOnLoad(canvas);
    canvas_ = &canvas;
    // Opaque: the game's scene stays loaded underneath.
    engine::SceneObject& backdrop =
        ui::CreateWidget("Backdrop", &canvas.transform(), ui::Place::Stretch());
    ui::Kit().AddImage(backdrop, "background_sky");
    ui::Kit().AddImage(ui::CreateWidget("Shade", &backdrop.transform(), ui::Place::Stretch()), "",
                       {0.03f, 0.02f, 0.10f, 0.45f});

    lobby_ = std::make_unique<LobbyScreen>(
        canvas.transform(), tournaments_.get(), [this](std::size_t index) { BeginMatch(index); },
        [this] { Exit(); }, [this](std::size_t index) { WatchBest(index); });
    results_ = std::make_unique<ResultsScreen>(
        canvas.transform(),
        [this] {
            if (current_) BeginMatch(*current_);
        },
        [this] { Exit(); },
        [this] {
            if (Watchable(replay_)) watcher_(dataFolder_ / replay_);
        });
    canvas.SetActive(false);
    return true;
}

void LocalTournamentPlatform::BeginMatch(std::size_t tournament) {
    if (inProgress_ || !tournaments_ || tournament >= tournaments_->data.size()) return;
    const TournamentData& chosen = tournaments_->data[tournament];
    current_ = tournament;
    dealt_.reset();
    if (dealer_) {
        std::string why;
        dealt_ = dealer_->Deal(chosen, why);
        if (!dealt_)
            engine::Log::Error(Module, "the tournament service deals no match (" + why +
                                           "); this one is dealt here");
    }
    seed_ = dealt_ ? dealt_->seed : NextSeed();
    random_ = SharedRandom(seed_);
    inProgress_ = true;
    currentScore_ = 0;
    // On disk before the match plays, so that a match the game never finishes
    // is still found, and settled from its replay, at the next start.
    char stamp[32];
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    replay_ = std::string(ReplayFolder) + "/" + stamp + "-" + std::to_string(seed_) + "-" +
              std::to_string(::getpid()) + "-" + std::to_string(++matchesBegun_) + ".tsr";
    MatchRecord begun;
    begun.tournament = chosen.name;
    begun.seed = seed_;
    begun.playedAt = UtcTimeNow();
    begun.status = MatchRecord::Begun;
    begun.replay = replay_;
    matchRow_ = history_.Begin(begun);
    if (dealer_ && dealt_) dealer_->Playing(*dealt_, dataFolder_ / replay_);
    HideScreens();
    engine::Log::Info(Module,
                      "match of " + chosen.name + " begins (seed " + std::to_string(seed_) + ")");

    // Held here: the delegate may launch the platform again, replacing its own entry.
    const std::shared_ptr<MatchDelegate> receiver = delegate_;
    if (!receiver) {
        engine::Log::Warning(Module, "a match began with no delegate to tell");
        return;
    }
    receiver->OnMatchWillBegin({.name = chosen.name,
                                .isCash = chosen.isCash,
                                .cashEntryFee = chosen.cashEntryFee,
                                .pointsEntryFee = chosen.pointsEntryFee});
}

void LocalTournamentPlatform::ShowLobby() {
    if (!BuildScreens()) return;
    std::vector<TournamentStats> stats;
    std::vector<bool> watchable;
    if (tournaments_) {
        for (const TournamentData& tournament : tournaments_->data) {
            stats.push_back(StatsFor(tournament.name));
            const auto best = history_.BestWithReplay(tournament.name);
            watchable.push_back(best && best->score == stats.back().bestScore &&
                                Watchable(best->replay));
        }
    }
    results_->Hide();
    lobby_->Show(stats, watchable);
    canvas_->SetActive(true);
}

bool LocalTournamentPlatform::Watchable(const std::string& replay) const {
    std::error_code ec;
    return watcher_ && !replay.empty() &&
           std::filesystem::is_regular_file(dataFolder_ / replay, ec);
}

void LocalTournamentPlatform::WatchBest(std::size_t tournament) {
    if (!tournaments_ || tournament >= tournaments_->data.size()) return;
    const auto best = history_.BestWithReplay(tournaments_->data[tournament].name);
    if (best && Watchable(best->replay)) watcher_(dataFolder_ / best->replay);
}

void LocalTournamentPlatform::Exit() {
    HideScreens();
    const std::shared_ptr<MatchDelegate> receiver = delegate_;
    if (receiver) receiver->OnPlatformWillExit();
}

void LocalTournamentPlatform::HideScreens() {
    if (lobby_) lobby_->Hide();
    if (results_) results_->Hide();
    if (engine::SceneObject* canvas = canvas_.Get()) canvas->SetActive(false);
}

std::uint64_t LocalTournamentPlatform::NextSeed() {
    if (fixedSeed_) return *fixedSeed_;
    std::random_device device;
    return device();
}

}  // namespace platform
