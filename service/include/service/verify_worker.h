#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // Jobs taken at once: the store commits once for them, not once each.
    static constexpr std::int64_t JobsAtOnce = 4;

    VerifyWorker(TournamentStore& store, replay::GameDataFolders data, std::string name);

    // A job judged: the next of those taken, or, when none is left, the
    // verdicts so far written and the next few taken, in one transaction of
    // the store. False when there was none to take.
    bool RunOnce();
    // The verdicts not yet written, written now, and the jobs not yet judged
    // given back (before the worker stops).
    void Flush();
    const std::string& Name() const { return name_; }

private:
    void Told(const TournamentStore::JobVerdict& verdict, bool written);

    TournamentStore& store_;
    replay::ReplayVerifier verifier_;
    std::string name_;
    // Jobs taken and not yet judged; verdicts not yet written (with the next take).
    std::deque<VerifyJob> jobs_;
    std::vector<TournamentStore::JobVerdict> done_;
};

// `tessaro verify-worker [--data DIR | --database URL]`: works the queue
// until stopped (SIGTERM, SIGINT). Returns the exit code.
int RunVerifyWorker(int argc, char** argv);

}  // namespace tessaro::service
