#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "platform/match_dealer.h"
#include "platform/match_history.h"
#include "platform/pending_results.h"
#include "platform/replay_judge.h"
#include "platform/shared_random.h"
#include "platform/tournament_platform.h"
#include "platform/tournament_stats.h"
#include "platform/tournaments_data.h"

namespace engine {
class SceneObject;
}

namespace platform {

class LeaderboardScreen;
class LobbyScreen;
class ResultsScreen;

// The tournament platform that runs on the device itself: a lobby listing
// the tournaments of "Data/Tournaments", matches dealt from a shared seed,
// a results screen after each final score, and the history of every match
// in history.sqlite3 in the user data folder.
//
// Seeding. Every match has one seed: the seed given here, the same for every
// match (so a match can be replayed), or else a fresh one from
// std::random_device. The match's SharedRandom (PCG32, see shared_random.h)
// is made from it when the match begins, and GetSharedRandomValue() hands
// out its floats in [0, 1) in order. The same seed gives the same sequence
// and therefore the same levels; the seed is shown on the results screen and
// kept with the match in the history.
//
// The screens draw on a canvas of their own that survives scene loads, over
// everything the game draws (the loading shield included). The delegate's
// callbacks come from button taps, on the main thread, inside a frame.
class LocalTournamentPlatform final : public TournamentPlatform {
public:
    enum class Screen { None, Lobby, Results, Leaderboard };

    // Over the game's loading shield.
    static constexpr int CanvasSortingOrder = 2000;

    // `fixedSeed`: every match is dealt from it. `rules`: handed to the game
    // for every match instead of the tournament's own.
    explicit LocalTournamentPlatform(const std::filesystem::path& dataFolder,
                                     std::optional<std::uint64_t> fixedSeed = std::nullopt,
                                     std::optional<MatchRules> rules = std::nullopt);
    ~LocalTournamentPlatform() override;
    LocalTournamentPlatform(const LocalTournamentPlatform&) = delete;
    LocalTournamentPlatform& operator=(const LocalTournamentPlatform&) = delete;

    // Keeps the delegate (replacing any earlier one) and shows the lobby. A
    // match still in progress is given up: its row stays begun, for its
    // replay to settle at the next start.
    void Launch(std::shared_ptr<MatchDelegate> matchDelegate) override;
    MatchRules GetMatchRules() const override;
    bool IsMatchInProgress() const override { return inProgress_; }
    void UpdateCurrentScore(int score) override;
    // Ends the match, writes its row in the history as claimed with the
    // result's breakdown (or keeps it on disk for the next start when the
    // history cannot take it) and shows the results. The claim becomes a
    // result only when its replay is judged: by the judge, once the replay is
    // on disk, or at the next start.
    void ReportFinalResult(const MatchResult& result) override;
    // The same with no breakdown.
    void ReportFinalScore(int score) override;
    float GetSharedRandomValue() override { return random_.NextFloat(); }

    // A tournament service that deals the matches instead of the local seed,
    // and takes their replays; none: every match is dealt here. The lobby
    // then lists the service's tournaments, and the device's own only when
    // the service cannot be reached.
    void SetDealer(std::unique_ptr<MatchDealer> dealer) { dealer_ = std::move(dealer); }
    // Whether the lobby shows the service's tournaments (listed), or the
    // device's own because it could not be reached.
    enum class Online { Off, Asking, Listed, Unreachable };
    Online OnlineState() const { return online_; }
    // The service's deal of the match in progress (or of the last one); empty when none dealt it.
    const std::string& CurrentDeal() const { return dealt_ ? dealt_->deal : NoDeal; }
    // Who judges claims while the game runs; none leaves them to the next start.
    void SetJudge(std::unique_ptr<ReplayJudge> judge) { judge_ = std::move(judge); }
    // After every frame: hands the next claim whose replay is on disk to the
    // judge, and keeps its verdict.
    void AfterFrame();
    // Waits for the claims still to be judged, each for at most `seconds`;
    // how many are left to the next start.
    int AwaitVerdicts(double seconds);

    // What a lobby card or a tap would start, by name: false for an unknown one.
    bool StartTournament(const std::string& name);

    Screen Shown() const;
    int CurrentScore() const { return currentScore_; }
    // The seed of the match in progress, or of the last one.
    std::uint64_t CurrentSeed() const { return seed_; }
    // The tournament of the match in progress or last played; nullptr before any.
    const TournamentData* CurrentTournament() const;
    TournamentStats StatsFor(const std::string& tournament) const;
    std::vector<MatchRecord> History() const { return history_.All(); }
    bool HistoryAvailable() const { return history_.IsAvailable(); }
    // The history's file in use (beside the usual one when that is not the game's).
    const std::filesystem::path& HistoryFile() const { return history_.File(); }
    // Where the replay of the match in progress (or of the last one) goes.
    std::filesystem::path CurrentReplayFile() const;
    // Watches a replay (another window, another page): the results screen
    // offers "Watch" for the match just played, and each lobby card its best
    // match, only while there is one.
    using Watcher = std::function<void(const std::filesystem::path& replay)>;
    void SetWatcher(Watcher watcher) { watcher_ = std::move(watcher); }
    // Watches a match of a service's leaderboard by its id, where the
    // watching fetches it itself (a page); none: it is downloaded into the
    // data folder and handed to the watcher.
    using RemoteWatcher = std::function<void(const std::string& match)>;
    void SetRemoteWatcher(RemoteWatcher watcher) { remoteWatcher_ = std::move(watcher); }
    // The folder of every match's replay.
    static constexpr const char* ReplayFolder = "replays";

private:
    // False when there is no engine to draw them.
    bool BuildScreens();
    // Asks the service for a deal first when it lists the tournaments.
    void BeginMatch(std::size_t tournament);
    void StartMatch(std::size_t tournament, std::optional<DealtMatch> dealt);
    void Listed(std::optional<std::vector<OnlineTournament>> listed, const std::string& why);
    // The lobby's cards from `tournaments` (the service's or the device's own).
    void UseTournaments(std::shared_ptr<const TournamentsData> tournaments, bool online);
    void RefreshLobby();
    void ShowBoard(std::size_t tournament);
    void WatchMatch(const std::string& match);
    void ShowVerdict();
    // The back key: closes the leaderboard, else leaves for the game's home.
    void Back();
    // The match's end, with its breakdown as the history keeps it.
    void Finish(int score, nlohmann::json breakdown);
    void ShowLobby();
    void Exit();
    bool Watchable(const std::string& replay) const;
    void WatchBest(std::size_t tournament);
    void HideScreens();
    std::uint64_t NextSeed();

    static inline const std::string NoDeal;

    std::filesystem::path dataFolder_;
    std::unique_ptr<MatchDealer> dealer_;
    std::optional<DealtMatch> dealt_;
    std::optional<std::uint64_t> fixedSeed_;
    std::optional<MatchRules> rules_;
    MatchHistory history_;
    PendingResults pending_;
    // The history's row of the match in progress, written as it began.
    std::optional<std::int64_t> matchRow_;
    // Claims waiting for their verdict, the first under way when the judge is busy.
    struct Claim {
        std::int64_t row = 0;
        std::string tournament;
        std::int32_t score = 0;
        std::filesystem::path replay;
    };
    std::deque<Claim> claims_;
    std::unique_ptr<ReplayJudge> judge_;
    bool judging_ = false;
    // The claim under way is done with: its verdict kept, when there is one.
    void Conclude(const std::optional<ReplayVerdict>& verdict);
    void Judged(const Claim& claim, const ReplayVerdict& verdict);
    std::string replay_;
    int matchesBegun_ = 0;
    // Matches the history could not store, so the screens still count them.
    std::map<std::string, TournamentStats, std::less<>> unsaved_;

    std::shared_ptr<const TournamentsData> tournaments_;
    // The device's own catalogue, as played here.
    std::shared_ptr<const TournamentsData> localTournaments_;
    Online online_ = Online::Off;
    // The service's tournaments, in the order of tournaments_ while it lists them.
    std::vector<OnlineTournament> listed_;
    // A deal on its way, for this tournament.
    std::optional<std::size_t> dealing_;
    // What the lobby says in place of its subtitle.
    std::string notice_;
    std::uint64_t shownRevision_ = 0;
    RemoteWatcher remoteWatcher_;
    std::unique_ptr<LeaderboardScreen> board_;
    std::shared_ptr<MatchDelegate> delegate_;
    std::optional<std::size_t> current_;
    bool inProgress_ = false;
    int currentScore_ = 0;
    std::uint64_t seed_ = 0;
    SharedRandom random_{0};

    engine::Ref<engine::SceneObject> canvas_;
    Watcher watcher_;
    std::unique_ptr<LobbyScreen> lobby_;
    std::unique_ptr<ResultsScreen> results_;
};

}  // namespace platform
