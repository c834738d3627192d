#pragma once

#include <memory>
#include <optional>
#include <string>

#include "replay/replay_verifier.h"
#include "service/tournament_store.h"

namespace tessaro::service {

// Takes queued replays from the store, one at a time, judges each against
// its deal and writes the verdict. A job is leased: a worker that dies
// leaves it to another when the lease runs out, and a verdict is written
// only by the worker that still holds the job.
class VerifyWorker {
public:
    // Long enough for the longest match the rules allow, verified at a
    // thousand times real time, many times over.
    static constexpr std::int64_t LeaseMilliseconds = 120'000;

    VerifyWorker(TournamentStore& store, replay::GameDataFolders data, std::string name);

    // The last verdict written and the next job taken and judged, in one
    // transaction of the store; false when there was none to take (the last
    // verdict is written then too).
    bool RunOnce();
    // The verdict not yet written, written now (before the worker stops).
    void Flush();
    const std::string& Name() const { return name_; }

private:
    void Told(const TournamentStore::JobVerdict& verdict, bool written);

    TournamentStore& store_;
    replay::ReplayVerifier verifier_;
    std::string name_;
    // The last job's verdict, written with the next take.
    TournamentStore::JobVerdict pending_;
    bool held_ = false;
};

// `tessaro verify-worker [--data DIR | --database URL]`: works the queue
// until stopped (SIGTERM, SIGINT). Returns the exit code.
int RunVerifyWorker(int argc, char** argv);

}  // namespace tessaro::service
