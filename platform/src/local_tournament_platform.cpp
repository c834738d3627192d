/*
 * Runs a player's matches from the choice of a tournament to the judged result. Launch shows the
 * lobby, BeginMatch asks the service for a deal when its list is in use, StartMatch records the
 * match and tells the delegate, and Finish settles the record, queues the claim and shows the
 * results; AfterFrame then has claims checked one by one. At most one match is in progress,
 * guarded by inProgress_ and dealing_. The index in current_ counts in tournaments_, and listed_
 * runs parallel to that while the service's list is shown. Dealer, judge and watchers are
 * optional.
 */
#include "platform/local_tournament_platform.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "leaderboard_screen.h"
#include "lobby_screen.h"
#include "platform/utc_time.h"
#include "platform/verdict_words.h"
#include "platform_ui.h"
#include "results_screen.h"

namespace platform {
namespace {

constexpr const char* Module = "platform";

std::string Terms(const std::string& entry, const TournamentData& tournament) {
    return entry + " · " + tournament.RulesSummary();
}

constexpr const char* UnreachableNotice =
    "The tournament service cannot be reached: these matches count on this device only";

std::string Counted(std::int64_t n, const char* one, const char* many) {
    return engine::FormatN0(n) + " " + (n == 1 ? one : many);
}

// "closes in 3 h", from the time it closes in milliseconds since 1970.
std::string ClosesWords(std::optional<std::int64_t> closes) {
    if (!closes) return "always open";
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    // Whole units, rounded down. Minutes run up to 119 and hours start at 120 / 60 = 2, so 200
    // minutes read "closes in 3 hours"; 2879 minutes are still 47 hours and 2880 become 2 days.
    const std::int64_t minutes = (*closes - now) / 60000;
    if (minutes < 0) return "closed";
    if (minutes < 1) return "closes in under a minute";
    if (minutes < 120) return "closes in " + Counted(minutes, "minute", "minutes");
    constexpr std::int64_t Hour = 60;
    constexpr std::int64_t Day = 24 * Hour;
    if (minutes < 2 * Day) return "closes in " + Counted(minutes / Hour, "hour", "hours");
    return "closes in " + Counted(minutes / Day, "day", "days");
}

// A match id from the service goes into a file name: its own characters only.
bool PlainId(const std::string& id) {
    // No slash or dot passes, so the id cannot lead out of the replay folder, and an empty one
    // cannot make a file with nothing before its extension.
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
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
    // Results that an earlier run could not store are offered to the history before anything here
    // reads it.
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
        // The old match's row stays as begun in the history; forgetting its number here keeps a
        // later Finish from settling that row with another match's score.
        inProgress_ = false;
        matchRow_.reset();
    }
    delegate_ = std::move(matchDelegate);
    ShowLobby();
}

MatchRules LocalTournamentPlatform::GetMatchRules() const {
    // The service's rules come first, then the ones fixed for this platform, then the
    // tournament's. dealt_ is kept after the match ends, so a dealt match's rules still hold while
    // its results are shown.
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

// Takes effect once per match. The order matters: the stats are read before the record goes in,
// the record is stored before it is queued for judging, and the screens come last, so a missing
// engine costs only the display.
void LocalTournamentPlatform::Finish(int score, nlohmann::json breakdown) {
    if (!inProgress_) {
        engine::Log::Warning(Module, "a final score of " + std::to_string(score) +
                                         " came with no match in progress; it is ignored");
        return;
    }
    inProgress_ = false;
    currentScore_ = score;
    // Not null: StartMatch checked the index, and Listed leaves the catalogue alone while a match
    // is in progress.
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
    // Taken out so the row cannot be settled twice. With no row the result is inserted as a new
    // one; if the write fails either way, `stored` stays empty.
    const std::optional<std::int64_t> row = std::exchange(matchRow_, std::nullopt);
    std::optional<std::int64_t> stored;
    if (!row) {
        stored = history_.Insert(record);
    } else if (history_.Settle(*row, record)) {
        stored = row;
    }
    // The judge needs both a row to write its verdict to and a replay to check. The service below
    // is handed the replay even when the local history failed.
    if (stored && judge_ && !replay_.empty()) {
        claims_.push_back({*stored, tournament.name, score, dataFolder_ / replay_});
    }
    if (dealer_ && dealt_ && !replay_.empty()) dealer_->HandIn(*dealt_, dataFolder_ / replay_);
    if (!stored) {
        // Kept with its row, if there is one, for a later start to write into the history. Until
        // then unsaved_ counts the match in memory, so that StatsFor includes it.
        pending_.Keep(row, record);
        TournamentStats& unsaved = unsaved_[tournament.name];
        // The first unsaved score sets the best outright: -50 alone gives a best of -50, and 200
        // after it gives 200.
        unsaved.bestScore = unsaved.matchesPlayed == 0 ? score : std::max(unsaved.bestScore, score);
        ++unsaved.matchesPlayed;
    }
    engine::Log::Info(Module, "match of " + tournament.name + " ended with " +
                                  std::to_string(score) + " (seed " + std::to_string(seed_) + ")");

    if (!BuildScreens()) return;
    lobby_->Hide();
    const bool online = dealt_.has_value() && dealer_;
    std::string entry = tournament.EntryText();
    if (online && current_ && *current_ < listed_.size()) entry = listed_[*current_].entry;
    // `before` leaves this match out and the stats here include it. With a best of 1200, a score
    // of 1200 is no new best and 1201 is; a first match counts as one only above 0.
    results_->Show({.tournament = tournament.name,
                    .terms = Terms(entry, tournament),
                    .score = score,
                    .stats = StatsFor(tournament.name),
                    .newBest = score > 0 && (before.matchesPlayed == 0 || score > before.bestScore),
                    .seed = seed_,
                    .watchable = Watchable(replay_),
                    .online = online});
    canvas_->SetActive(true);
    if (online) ShowVerdict();
}

void LocalTournamentPlatform::ShowVerdict() {
    if (!dealer_ || !dealt_ || !results_) return;
    // Noted even when there is no standing yet, so AfterFrame comes back only after the dealer's
    // revision changes.
    shownRevision_ = dealer_->Revision();
    const std::optional<MatchStanding> standing = dealer_->StandingOf(dealt_->match);
    if (!standing) return;
    results_->ShowVerdict(VerdictWords(*standing),
                          standing->stage == MatchStanding::Stage::Verified, standing->top);
}

void LocalTournamentPlatform::AfterFrame() {
    if (dealer_) {
        dealer_->AfterFrame();
        if (dealt_ && !inProgress_ && results_ && results_->IsShown() &&
            dealer_->Revision() != shownRevision_)
            ShowVerdict();
    }
    if (!judge_) return;
    // One claim at a time, the one at the front. When the judge is done, its verdict is settled
    // and the next claim can start in the same frame.
    if (judging_) {
        if (judge_->Busy()) return;
        Conclude(judge_->Poll());
    }
    // The replay reaches the disk at the end of the frame that claimed it.
    if (claims_.empty()) return;
    // With an error code, a failed look-up counts as no file and throws nothing; the claim stays
    // in front and is tried again at the next call.
    std::error_code error;
    if (!std::filesystem::exists(claims_.front().replay, error)) return;
    judging_ = judge_->Start(claims_.front().replay);
    if (!judging_) {
        engine::Log::Warning(Module, "the match of " + claims_.front().tournament +
                                         " cannot be judged now; it is at the next start");
        // Dropped from the queue only; its row keeps the claimed status in the history.
        claims_.pop_front();
    }
}

// Returns how many claims are still queued. `seconds` goes to each wait, not to the whole call:
// three claims at 10 seconds may take 30.
int LocalTournamentPlatform::AwaitVerdicts(double seconds) {
    if (!judge_) return static_cast<int>(claims_.size());
    while (!claims_.empty()) {
        if (!judging_) {
            AfterFrame();
            if (!judging_) break;
        }
        const std::optional<ReplayVerdict> verdict = judge_->Wait(seconds);
        // Still at work after the wait: the claim stays in front and judging_ stays set, so a
        // later AfterFrame or call picks it up.
        if (judge_->Busy()) break;
        Conclude(verdict);
    }
    return static_cast<int>(claims_.size());
}

void LocalTournamentPlatform::Conclude(const std::optional<ReplayVerdict>& verdict) {
    judging_ = false;
    // The claim under judgement is always the front one, as new ones join at the back. It is
    // copied because pop_front destroys it.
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
    // Loads the catalogue if that has not happened yet, so a match can start by name before the
    // lobby was ever shown.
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
    // The screens report their own switch, so one may say it is shown while the canvas is off; the
    // canvas decides first.
    if (!canvas || !canvas->ActiveSelf()) return Screen::None;
    if (lobby_ && lobby_->IsShown()) return Screen::Lobby;
    if (results_ && results_->IsShown()) return Screen::Results;
    if (board_ && board_->IsShown()) return Screen::Leaderboard;
    return Screen::None;
}

std::filesystem::path LocalTournamentPlatform::CurrentReplayFile() const {
    return replay_.empty() ? std::filesystem::path() : dataFolder_ / replay_;
}

const TournamentData* LocalTournamentPlatform::CurrentTournament() const {
    // Checked on each call, as current_ may outlast the catalogue it was chosen from, and the next
    // one may be shorter. The pointer is good until UseTournaments puts in another list.
    if (!current_ || !tournaments_ || *current_ >= tournaments_->data.size()) return nullptr;
    return &tournaments_->data[*current_];
}

TournamentStats LocalTournamentPlatform::StatsFor(const std::string& tournament) const {
    TournamentStats stats = history_.StatsFor(tournament);
    const auto unsaved = unsaved_.find(tournament);
    if (unsaved != unsaved_.end()) {
        // With 3 stored matches at a best of 900 and one unsaved at 1200, this gives 4 matches and
        // 1200. With none stored, the history's best is passed over instead of compared.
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
        localTournaments_ = std::make_shared<const TournamentsData>(std::move(played));
    } else {
        localTournaments_ = loaded;
    }

    engine::SceneObject& canvas = engine::CreateObject("TournamentPlatform");
    auto& screens = canvas.AddComponent<engine::Canvas>();
    screens.SetSortingOrder(CanvasSortingOrder);
    // The back key leaves the lobby or the results for the game's home, as
    // their ✕ and Exit do; it does not quit the game from here.
    screens.SetBackAction([this] { Back(); });
    engine::SceneManager::DontDestroyOnLoad(canvas);
    // Set before the screens are built, since UseTournaments hangs the lobby on canvas_.
    canvas_ = &canvas;
    // Opaque: the game's scene stays loaded underneath.
    engine::SceneObject& backdrop =
        ui::CreateWidget("Backdrop", &canvas.transform(), ui::Place::Stretch());
    ui::Kit().AddImage(backdrop, "background_sky");
    ui::Kit().AddImage(ui::CreateWidget("Shade", &backdrop.transform(), ui::Place::Stretch()), "",
                       {0.03f, 0.02f, 0.10f, 0.45f});

    board_ = std::make_unique<LeaderboardScreen>(
        canvas.transform(), [this] { Back(); },
        [this](const std::string& match) { WatchMatch(match); });
    UseTournaments(localTournaments_, false);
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
    if (inProgress_ || dealing_ || !tournaments_ || tournament >= tournaments_->data.size()) return;
    // Only a list from the service can be dealt from. In every other state, also while the service
    // is still being asked, the match is a local one.
    if (!dealer_ || online_ != Online::Listed || tournament >= listed_.size())
        return StartMatch(tournament, std::nullopt);
    current_ = tournament;
    // Set before the deal is asked for: it makes BeginMatch refuse a second tap, and Listed will
    // not change the list under the index the reply uses.
    dealing_ = tournament;
    const bool fromResults = results_ && results_->IsShown();
    if (fromResults) {
        results_->SetBusy(true);
    } else {
        RefreshLobby();
    }
    dealer_->Deal(listed_[tournament], [this, tournament](std::optional<DealtMatch> dealt,
                                                          const std::string& why) {
        dealing_.reset();
        if (dealt) return StartMatch(tournament, std::move(dealt));
        // The device's own tournaments instead, and the player told why.
        engine::Log::Warning(Module, "the tournament service deals no match (" + why +
                                         "); the lobby offers this device's tournaments");
        // No match starts: the same index may mean another tournament in the device's list, so the
        // player picks again. notice_ gives the reason until the next ShowLobby.
        online_ = Online::Unreachable;
        listed_.clear();
        notice_ = "No match could be dealt (" + why + "); these count on this device only";
        UseTournaments(localTournaments_, false);
        if (results_) results_->Hide();
        RefreshLobby();
        canvas_->SetActive(true);
    });
}

void LocalTournamentPlatform::StartMatch(std::size_t tournament, std::optional<DealtMatch> dealt) {
    if (inProgress_ || !tournaments_ || tournament >= tournaments_->data.size()) return;
    const TournamentData& chosen = tournaments_->data[tournament];
    current_ = tournament;
    dealt_ = std::move(dealt);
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
    // The time has second precision and the seed may be fixed, so the process id and the running
    // count keep names apart. The stamp takes 15 characters plus the closing null, of 32. The name
    // is relative to dataFolder_, which every use puts in front.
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
    if (dealer_) {
        // Overwrites the notice of a failed deal, so that one does not outlive the next visit.
        notice_ = dealer_->TakeNotice();
        // Asked again each time, for the standings; the cards wait only the first time.
        if (online_ != Online::Asking) {
            // Asking marks the cards busy, and is set before the request so that the reply decides
            // the final state. On later visits the old list stays usable while the new one is on
            // its way.
            if (online_ == Online::Off) online_ = Online::Asking;
            dealer_->ListTournaments(
                [this](std::optional<std::vector<OnlineTournament>> listed,
                       const std::string& why) { Listed(std::move(listed), why); });
        }
    }
    results_->Hide();
    board_->Hide();
    RefreshLobby();
    canvas_->SetActive(true);
}

void LocalTournamentPlatform::Listed(std::optional<std::vector<OnlineTournament>> listed,
                                     const std::string& why) {
    // A match begun meanwhile keeps the cards it began from.
    if (inProgress_ || dealing_) {
        // Asking must not outlast its reply: the cards would stay busy, and ShowLobby would not
        // ask again. Unreachable lets both go on.
        if (online_ == Online::Asking) online_ = Online::Unreachable;
        return;
    }
    // Read first, because UseTournaments replaces the lobby with a hidden one, and RefreshLobby
    // would reveal it even if another screen was up.
    const bool shown = lobby_ && lobby_->IsShown();
    if (listed) {
        TournamentsData data;
        for (OnlineTournament& t : *listed) {
            // The fees the game's own catalogue gives a tournament of that name.
            if (const TournamentData* own =
                    localTournaments_ ? localTournaments_->Find(t.tournament.name) : nullptr) {
                t.tournament.cashEntryFee = own->cashEntryFee;
                t.tournament.pointsEntryFee = own->pointsEntryFee;
            }
            data.data.push_back(t.tournament);
        }
        // The tournaments were copied above, in the same order, before the list is moved, so index
        // i means the same one in listed_ and tournaments_.
        listed_ = std::move(*listed);
        online_ = Online::Listed;
        UseTournaments(std::make_shared<const TournamentsData>(std::move(data)), true);
    } else {
        if (online_ != Online::Unreachable)
            engine::Log::Warning(Module, "the tournament service at " + dealer_->Address() +
                                             " cannot be reached (" + why +
                                             "); the lobby offers this device's tournaments");
        online_ = Online::Unreachable;
        listed_.clear();
        UseTournaments(localTournaments_, false);
    }
    if (shown) RefreshLobby();
}

void LocalTournamentPlatform::UseTournaments(std::shared_ptr<const TournamentsData> tournaments,
                                             bool online) {
    tournaments_ = std::move(tournaments);
    // The old lobby goes first; assigning alone would build the new one while the old still hung
    // on the canvas. A rebuild is needed as the cards are fixed at construction and their handlers
    // carry indexes. The new lobby stays hidden until RefreshLobby.
    lobby_.reset();
    lobby_ = std::make_unique<LobbyScreen>(
        canvas_->transform(), tournaments_.get(), online,
        LobbyScreen::Actions{.choose = [this](std::size_t index) { BeginMatch(index); },
                             .exit = [this] { Exit(); },
                             .watch = [this](std::size_t index) { WatchBest(index); },
                             .board = [this](std::size_t index) { ShowBoard(index); }});
    lobby_->Hide();
}

void LocalTournamentPlatform::RefreshLobby() {
    if (!lobby_) return;
    std::vector<LobbyScreen::Card> cards;
    const bool online = online_ == Online::Listed;
    const std::size_t count = tournaments_ ? tournaments_->data.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        LobbyScreen::Card card;
        if (online && i < listed_.size()) {
            const OnlineTournament& t = listed_[i];
            card.entry = t.entry;
            card.played = t.best.has_value();
            // Reads "Best 900 · rank 3 of 40", or just "Best 900" when there is a score but no
            // rank.
            card.record = t.best ? "Best " + engine::FormatN0(*t.best) +
                                       (t.rank ? " · rank " + engine::FormatN0(*t.rank) + " of " +
                                                     engine::FormatN0(t.ranked)
                                               : "")
                                 : "Not played yet";
            card.detail = Counted(t.players, "player", "players") + " · " + ClosesWords(t.closes);
        } else {
            const std::string& name = tournaments_->data[i].name;
            const TournamentStats stats = StatsFor(name);
            const auto best = history_.BestWithReplay(name);
            card.played = stats.matchesPlayed > 0;
            card.record = card.played ? "Best " + engine::FormatN0(stats.bestScore) + " · " +
                                            Counted(stats.matchesPlayed, "match", "matches")
                                      : "Not played yet";
            // Offered only when the stored replay is of the best shown: if an unsaved match holds
            // the best of 1200 and the replay is of 900, it is not.
            card.watchable =
                card.played && best && best->score == stats.bestScore && Watchable(best->replay);
            card.detail = tournaments_->data[i].PrizesText();
        }
        cards.push_back(std::move(card));
    }
    std::string notice = notice_;
    if (notice.empty() && online_ == Online::Asking)
        notice = "Connecting to the tournament service…";
    if (notice.empty() && online_ == Online::Unreachable) notice = UnreachableNotice;
    lobby_->Show(cards, notice, online_ == Online::Asking || dealing_.has_value(), dealing_);
}

void LocalTournamentPlatform::ShowBoard(std::size_t tournament) {
    if (!dealer_ || tournament >= listed_.size() || !board_) return;
    // Copied, as listed_ may be replaced before the reply arrives.
    const std::string name = listed_[tournament].tournament.name;
    lobby_->Hide();
    board_->Show(name, {}, "Loading…");
    dealer_->Leaderboard(
        listed_[tournament].id, [this, name](const std::optional<std::vector<BoardEntry>>& entries,
                                             const std::string& why) {
            // The player may have left the board meanwhile, and Show would bring it back.
            if (!board_ || !board_->IsShown()) return;
            if (!entries)
                engine::Log::Warning(Module, "no leaderboard for " + name + " (" + why + ")");
            board_->Show(
                name, entries.value_or(std::vector<BoardEntry>{}),
                entries ? "No verified matches yet" : "The leaderboard cannot be fetched now");
        });
}

void LocalTournamentPlatform::WatchMatch(const std::string& match) {
    if (!PlainId(match)) return;
    // A remote watcher takes the match by its id and comes before any file on this device.
    if (remoteWatcher_) return remoteWatcher_(match);
    if (!watcher_ || !dealer_) return;
    const std::filesystem::path file = dataFolder_ / ReplayFolder / "watched" / (match + ".tsr");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return watcher_(file);
    dealer_->FetchReplay(match, file, [this, file](bool fetched, const std::string& why) {
        if (fetched) return watcher_(file);
        engine::Log::Warning(Module, "the replay cannot be fetched (" + why + ")");
    });
}

// Closing the board returns to the lobby, which RefreshLobby reveals; from the other screens this
// leaves the platform.
void LocalTournamentPlatform::Back() {
    if (board_ && board_->IsShown()) {
        board_->Hide();
        RefreshLobby();
        return;
    }
    Exit();
}

// True also promises that watcher_ is set, which is why callers use it without a test of their
// own. The file is looked for each time, as it may appear later or be gone.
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
    // Hidden first, and the delegate held below, since its handler may launch the platform again,
    // which shows the screens anew and replaces delegate_.
    HideScreens();
    const std::shared_ptr<MatchDelegate> receiver = delegate_;
    if (receiver) receiver->OnPlatformWillExit();
}

void LocalTournamentPlatform::HideScreens() {
    if (lobby_) lobby_->Hide();
    if (results_) results_->Hide();
    if (board_) board_->Hide();
    if (engine::SceneObject* canvas = canvas_.Get()) canvas->SetActive(false);
}

std::uint64_t LocalTournamentPlatform::NextSeed() {
    if (fixedSeed_) return *fixedSeed_;
    std::random_device device;
    // One draw is an unsigned int, so where that has 32 bits a drawn seed stays below 2^32, while
    // a fixed one may use all 64.
    return device();
}

}  // namespace platform
