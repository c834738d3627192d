/*
 * Judges queued matches in batches held under a lease and hands the verdicts back to the store.
 * RunOnce judges one match per call; its verdicts gather in done_ and travel with the request for
 * the next batch, once jobs_ has run dry. RunVerifyWorker repeats this until a signal sets the
 * stop flag, then calls Flush to write the gathered verdicts and give up the jobs not yet judged.
 */
#include "service/verify_worker.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "engine/core/log.h"
#include "replay/game_data_folder.h"
#include "service/match_judge.h"
#include "service/player_token.h"
#include "service/service_command.h"

namespace tessaro::service {
namespace {

constexpr const char* Module = "worker";

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Set by the signal handlers and read by the loop between matches, so a match being judged is
// finished before the worker stops.
std::atomic<bool> stopping{false};

}  // namespace

VerifyWorker::VerifyWorker(TournamentStore& store, replay::GameDataFolders data, std::string name)
    : store_(store), verifier_(std::move(data)), name_(std::move(name)) {}

bool VerifyWorker::RunOnce() {
    if (jobs_.empty()) {
        const std::int64_t now = NowMs();
        std::vector<bool> written;
        // One lease, counted from now, covers the whole batch, so the batch's last match has to be
        // judged and written within it too. written answers done_ index by index, which is why
        // done_ is cleared only after the loop below.
        std::vector<VerifyJob> taken =
            store_.TakeJobs(name_, now, now + LeaseMilliseconds, JobsAtOnce, done_, written);
        for (std::size_t i = 0; i < done_.size(); ++i) Told(done_[i], written[i]);
        done_.clear();
        for (VerifyJob& job : taken) jobs_.push_back(std::move(job));
        // By now done_ has been handed over, so an idle worker holds no verdict back.
        if (jobs_.empty()) return false;
    }
    const VerifyJob job = std::move(jobs_.front());
    jobs_.pop_front();
    const MatchVerdict verdict = JudgeMatch(job, verifier_);
    done_.push_back({job.match.id, verdict.status, verdict.score, verdict.why});
    return true;
}

void VerifyWorker::Flush() {
    for (const TournamentStore::JobVerdict& v : done_)
        Told(v, store_.Conclude(v.match, name_, v.status, v.score, v.why, NowMs()));
    done_.clear();
    // Jobs taken but not begun are released under the name that took them.
    for (const VerifyJob& job : jobs_) store_.Release(job.match.id, name_);
    jobs_.clear();
}

void VerifyWorker::Told(const TournamentStore::JobVerdict& v, bool written) {
    if (!written) {
        // Another worker took the job over (this one ran past its lease): its verdict stands.
        engine::Log::Warning(
            Module, "the verdict on " + v.match + " was not written: another worker holds it now");
        return;
    }
    engine::Log::Info(Module, v.match + " " + v.status +
                                  (v.score ? " " + std::to_string(*v.score) : "") +
                                  (v.why.empty() ? "" : ": " + v.why));
}

int RunVerifyWorker(int argc, char** argv) {
    ServiceOptions options;
    if (const auto failed = ParseServiceOptions(argc, argv, options, false)) return *failed;
    std::string error;
    const auto gameData = replay::FindGameData(&error);
    if (!gameData) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    auto db = Database::Open(options.StoreTarget(), error);
    if (!db) {
        std::fprintf(stderr, "tessaro verify-worker: %s\n", error.c_str());
        return 1;
    }
    // A verdict lost to a power cut is only done again (its job stays queued):
    // the worker's commits need not wait for the disk, a hand-in's do.
    db->Execute(db->Dialect() == Database::Kind::Sqlite ? "PRAGMA synchronous=NORMAL"
                                                        : "SET synchronous_commit = off",
                {});
    // db is moved away here, so the commit setting above has to be made first.
    TournamentStore store(std::move(db));
    std::signal(SIGTERM, [](int) { stopping = true; });
    std::signal(SIGINT, [](int) { stopping = true; });
    // The store tells workers apart by this name when jobs are taken, concluded and released, so
    // two running at once must not share it.
    VerifyWorker worker(store, {*gameData / "resources", *gameData / "packaged"},
                        PlayerToken::NewId("w_") + "-" + std::to_string(::getpid()));
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    while (!stopping) {
        if (!worker.RunOnce()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    worker.Flush();
    return 0;
}

}  // namespace tessaro::service
