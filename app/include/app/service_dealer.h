#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/match_dealer.h"

namespace tessaro::app {

// The local platform's matches dealt by a tournament service (`tessaro
// --server URL`), over HTTP with libcurl: the player registered once (the
// token kept in the data folder, readable by its owner only, never
// printed), a deal asked for each match, and each replay handed in from
// disk once it is whole, then its verdict awaited, away from the frames.
class ServiceDealer final : public platform::MatchDealer {
public:
    // What the service said of a match handed in.
    struct Verdict {
        std::string match;
        std::string tournament;
        // "verified", "refused", "abandoned", or "not handed in" when it could not be.
        std::string status;
        std::optional<std::int64_t> score;
        std::string why;
    };

    ServiceDealer(std::string server, const std::filesystem::path& dataFolder,
                  std::string playerName);
    ~ServiceDealer() override;
    ServiceDealer(const ServiceDealer&) = delete;
    ServiceDealer& operator=(const ServiceDealer&) = delete;

    std::optional<platform::DealtMatch> Deal(const platform::TournamentData& tournament,
                                             std::string& error) override;
    void Playing(const platform::DealtMatch& match, const std::filesystem::path& journal) override;
    void HandIn(const platform::DealtMatch& match, const std::filesystem::path& replay) override;
    void AfterFrame() override;
    int AwaitVerdicts(double seconds) override;

    // Every verdict heard so far, in the order the matches were handed in.
    std::vector<Verdict> Verdicts() const;

private:
    struct Job {
        platform::DealtMatch match;
        std::string tournament;
        std::filesystem::path replay;
        // The player's token as it was when the match was dealt.
        std::string token;
        // The journal so far, not the replay: handed in once, no verdict awaited.
        bool journal = false;
    };
    // A journal is handed in this often while its match plays.
    static constexpr std::chrono::seconds JournalEvery{3};
    bool Player(std::string& error);
    void Work();
    Verdict Settle(const Job& job);

    std::string server_;
    std::filesystem::path tokenFile_;
    std::string playerName_;
    std::string token_;
    std::map<std::string, std::string> tournamentIds_;
    std::map<std::string, std::string> tournamentOf_;
    // The match playing, whose journal goes in now and then (main thread only).
    std::optional<Job> playing_;
    std::chrono::steady_clock::time_point journalDue_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::vector<Verdict> verdicts_;
    std::size_t told_ = 0;
    bool stopping_ = false;
    bool busy_ = false;
    std::thread worker_;
};

}  // namespace tessaro::app
