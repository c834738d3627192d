#pragma once

#include <memory>
#include <string>

#include "service/service_options.h"

namespace tessaro::service {

// The service's HTTP API (JSON), on cpp-httplib: players and their tokens,
// the tournaments, signed deals, replays handed in, verdicts, leaderboards
// and replays to watch; and the web game at `/` when it has a site.
// Verification is the workers' (VerifyWorker).
class TournamentService {
public:
    // The store migrated, the catalogue in it, the deal key read, the site
    // found (when the options name one): nothing, with the reason in
    // `error`, when any of it fails.
    static std::unique_ptr<TournamentService> Open(const ServiceOptions& options,
                                                   std::string& error);
    ~TournamentService();
    TournamentService(const TournamentService&) = delete;
    TournamentService& operator=(const TournamentService&) = delete;

    // Binds the address (port 0: any free one); false, with the reason in `error`.
    bool Bind(std::string& error);
    int Port() const;
    // Answers requests until Stop (from another thread or a signal's watcher).
    void Run();
    void Stop();

private:
    TournamentService() = default;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tessaro::service
