#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/http_client.h"
#include "platform/match_dealer.h"

namespace tessaro::app {

// The local platform's matches dealt by a tournament service, over HTTP
// that never holds a frame up (libcurl on the desktop, fetch in a page): the
// player registered once (the token kept in the data folder, readable by
// its owner only, never printed), a deal asked for each match, the journal
// handed in while it plays, and the replay once whole. A replay the service
// does not take yet waits in an outbox on disk, handed in again until its
// deadline, across starts.
class ServiceDealer final : public platform::MatchDealer {
public:
    // What the service said of a match handed in, for the run's report.
    struct Verdict {
        std::string match;
        std::string tournament;
        // "verified", "refused", "abandoned", "queued", or "not handed in".
        std::string status;
        std::optional<std::int64_t> score;
        std::string why;
    };

    ServiceDealer(std::string server, const std::filesystem::path& dataFolder,
                  std::string playerName, std::unique_ptr<HttpClient> http);

    std::string Address() const override { return server_; }
    void ListTournaments(Listed done) override;
    void Deal(const platform::OnlineTournament& tournament, Dealt done) override;
    void Playing(const platform::DealtMatch& match, const std::filesystem::path& journal) override;
    void HandIn(const platform::DealtMatch& match, const std::filesystem::path& replay) override;
    std::optional<platform::MatchStanding> StandingOf(const std::string& match) const override;
    std::uint64_t Revision() const override { return revision_; }
    void Leaderboard(const std::string& tournament, Board done) override;
    void FetchReplay(const std::string& match, const std::filesystem::path& file,
                     Fetched done) override;
    std::string TakeNotice() override;
    void AfterFrame() override;
    int AwaitVerdicts(double seconds) override;

    // Every match handed in this run (and those an earlier run left), in order.
    std::vector<Verdict> Verdicts() const;
    // Replays in the outbox, not yet taken by the service.
    int Waiting() const { return static_cast<int>(outbox_.size()); }

    // The outbox's file in the data folder.
    static constexpr const char* OutboxName = "service-outbox.json";

private:
    using Clock = std::chrono::steady_clock;
    // A replay on its way, kept on disk until the service takes it.
    struct Outgoing {
        std::string match;
        std::string tournament;
        std::filesystem::path replay;
        // The player's token as it was when the match was dealt.
        std::string token;
        std::int64_t deadline = 0;
        // Not kept: when to try next, and whether a try is under way.
        Clock::time_point due;
        int tries = 0;
        bool sending = false;
    };
    // A match handed in, its verdict asked for now and then.
    struct Awaited {
        std::string match;
        std::string tournament;
        Clock::time_point due;
        Clock::time_point giveUp;
        bool asking = false;
    };
    // The match playing, whose journal goes in now and then.
    struct Journal {
        std::string match;
        std::filesystem::path journal;
        std::string token;
        Clock::time_point due;
        bool sending = false;
    };

    // Runs `then` with the player registered (an error, when they cannot be).
    void WithPlayer(std::function<void(const std::string& error)> then);
    void Register();
    void Send(HttpRequest request, HttpClient::Done done);
    std::string Url(const std::string& path) const { return server_ + path; }
    void AskDeal(const std::string& tournamentId, const std::string& name, bool again, Dealt done);
    void ListWith(bool again, Listed done);
    void TryHandIn(Outgoing& outgoing);
    void HandedIn(const std::string& match, const HttpAnswer& answer);
    void AskVerdict(Awaited& awaited);
    void Judged(const std::string& match, const std::string& tournamentId, const std::string& body);
    void SendJournal();
    void SetStanding(const std::string& match, const platform::MatchStanding& standing);
    void LoadOutbox();
    void SaveOutbox() const;

    std::string server_;
    std::filesystem::path dataFolder_;
    std::filesystem::path tokenFile_;
    std::string playerName_;
    std::unique_ptr<HttpClient> http_;
    std::string token_;
    std::string playerId_;
    bool registering_ = false;
    std::vector<std::function<void(const std::string&)>> afterRegister_;

    // The service's tournaments by id: their names, for the report.
    std::map<std::string, std::string> names_;
    // The tournament id of each match dealt or handed in.
    std::map<std::string, std::string> tournamentOf_;
    std::optional<Journal> playing_;
    std::vector<Outgoing> outbox_;
    std::vector<Awaited> awaited_;
    std::map<std::string, platform::MatchStanding> standings_;
    // The matches handed in, in order, for Verdicts().
    std::vector<std::string> handedIn_;
    std::uint64_t revision_ = 0;
    std::string notice_;
    bool toldWaiting_ = false;
};

}  // namespace tessaro::app
