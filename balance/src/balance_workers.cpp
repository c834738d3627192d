/*
 * Plays a list of matches and returns the results in the order of the jobs, either one after
 * another in this process or spread over child processes. Run is the parent's side: it writes each
 * job as one line of JSON to a child's standard input and polls the children's outputs for one
 * line of result each. Serve is the loop that answers such lines in the order they came, so an
 * answer carries no index; the parent matches it to the oldest job that worker still holds. A
 * worker that dies loses the match at the front of its queue, and its other jobs are handed out
 * again.
 */
#include "balance/balance_workers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>

#include "platform/match_rules_json.h"

extern char** environ;

namespace tessaro::balance {
namespace {

using Json = nlohmann::ordered_json;

// Jobs a worker holds at once: the next is waiting in its pipe as it
// finishes one, so it never waits for the parent.
constexpr std::size_t JobsInFlight = 2;

// One worker process and its two pipes.
class Worker {
public:
    // Close-on-exec keeps the parent's pipe ends out of workers started later; a copy of a write
    // end held by a sibling would keep this worker from seeing the end of its input. Returns null
    // with errno set on failure.
    static std::unique_ptr<Worker> Start(const std::filesystem::path& program) {
        int toChild[2];
        int fromChild[2];
        if (pipe2(toChild, O_CLOEXEC) != 0) return nullptr;
        if (pipe2(fromChild, O_CLOEXEC) != 0) {
            close(toChild[0]);
            close(toChild[1]);
            return nullptr;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copies made by dup2 don't carry the close-on-exec flag, so the child keeps
        // descriptors 0 and 1 while the originals close.
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        const std::string path = program.string();
        std::string balance = "balance";
        std::string worker = "--worker";
        char* argv[] = {const_cast<char*>(path.c_str()), balance.data(), worker.data(), nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // The child's ends must be closed here: while the parent held a write end of the output
        // pipe, reading would not report the end after the worker died.
        close(toChild[0]);
        close(fromChild[1]);
        if (spawned != 0) {
            close(toChild[1]);
            close(fromChild[0]);
            // posix_spawn returns its error instead of setting errno, and startWorker prints
            // errno.
            errno = spawned;
            return nullptr;
        }
        auto started = std::unique_ptr<Worker>(new Worker());
        started->pid_ = pid;
        started->in_ = toChild[1];
        started->out_ = fromChild[0];
        return started;
    }

    // Input goes first: a worker serving jobs leaves at the end of its input, and Reap blocks
    // until the process has ended.
    ~Worker() {
        CloseInput();
        if (out_ >= 0) close(out_);
        if (pid_ > 0) Reap();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    int Output() const { return out_; }
    // Indexes into Run's job list, oldest first. Answers come in the order sent, so the front is
    // the match being played.
    std::deque<std::size_t>& Pending() { return pending_; }

    // False when the worker can no longer take a job.
    bool Send(std::size_t index, const std::string& line) {
        // A pipe may take part of a line, so the rest is written in turns. The index joins the
        // queue once the whole line is in; after a failure the caller still owns the job.
        std::size_t written = 0;
        while (written < line.size()) {
            const ssize_t n = write(in_, line.data() + written, line.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            written += static_cast<std::size_t>(n);
        }
        pending_.push_back(index);
        return true;
    }

    // Reads what is there; complete lines go to `line`. False at the end of its output.
    bool Read(const std::function<void(const std::string& line)>& line) {
        char chunk[16384];
        // One read a call, because poll promises no more than that one won't block. An interrupted
        // read counts as still open, and any other error as the end.
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) return true;
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
        // With "a\nbc" in the buffer, `line` gets "a" and "bc" stays until a later chunk brings
        // its newline.
        std::size_t start = 0;
        for (std::size_t end; (end = buffer_.find('\n', start)) != std::string::npos;
             start = end + 1) {
            line(buffer_.substr(start, end - start));
        }
        buffer_.erase(0, start);
        return true;
    }

    // Harmless to repeat: the -1 keeps a second call from closing a descriptor number that has
    // since been reused.
    void CloseInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }

    // How it ended, in words: "exit 3", "signal 11 (Segmentation fault)".
    std::string Reap() {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // The id is free for reuse once waited for, so it is forgotten and the destructor won't
        // wait again.
        pid_ = -1;
        if (WIFSIGNALED(status)) {
            return "signal " + std::to_string(WTERMSIG(status)) + " (" +
                   strsignal(WTERMSIG(status)) + ")";
        }
        return "exit " + std::to_string(WEXITSTATUS(status));
    }

private:
    Worker() = default;
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
    std::deque<std::size_t> pending_;
};

// Carries what identifies the job, so a lost match still has its place among the results.
BalanceResult CrashedResult(const BalanceJob& job) {
    BalanceResult result;
    result.tournament = job.tournament;
    result.bot = job.bot;
    result.seed = job.seed;
    result.reason = BalanceResult::Crashed;
    return result;
}

}  // namespace

// The keys must match those JobFromJson looks for. Dumped without indentation this stays on one
// line, since JSON escapes newlines inside strings, and the line is the unit of the protocol.
Json BalanceWorkers::JobJson(const BalanceJob& job) {
    return {{"tournament", job.tournament},
            {"rules", platform::MatchRulesToJson(job.rules)},
            {"bot", job.bot},
            {"seed", job.seed}};
}

// Types are checked before get, which would throw on a mismatch. Text that failed to parse arrives
// as a discarded value and is refused as no object; a negative or fractional seed is refused too.
std::optional<BalanceJob> BalanceWorkers::JobFromJson(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto tournament = json.find("tournament");
    const auto rules = json.find("rules");
    const auto bot = json.find("bot");
    const auto seed = json.find("seed");
    if (tournament == json.end() || !tournament->is_string() || rules == json.end() ||
        bot == json.end() || !bot->is_string() || seed == json.end() ||
        !seed->is_number_unsigned()) {
        return std::nullopt;
    }
    std::optional<platform::MatchRules> parsed = platform::MatchRulesFromJson(*rules);
    if (!parsed) return std::nullopt;
    return BalanceJob{tournament->get<std::string>(), std::move(*parsed), bot->get<std::string>(),
                      seed->get<std::uint64_t>()};
}

std::vector<BalanceResult> BalanceWorkers::RunHere(const std::vector<BalanceJob>& jobs,
                                                   const replay::GameDataFolders& data,
                                                   const Progress& progress) {
    const BalanceMatch match(data);
    std::vector<BalanceResult> results;
    results.reserve(jobs.size());
    for (const BalanceJob& job : jobs) {
        results.push_back(match.Play(job));
        if (progress) progress(results.size());
    }
    return results;
}

// Returns 0 at the end of input and 2 at the first line that is no job. Text after the last
// newline is not played.
int BalanceWorkers::Serve(std::FILE* in, std::FILE* out, const replay::GameDataFolders& data) {
    const BalanceMatch match(data);
    std::string line;
    for (int c; (c = std::fgetc(in)) != EOF;) {
        if (c != '\n') {
            line.push_back(static_cast<char>(c));
            continue;
        }
        const std::optional<BalanceJob> job = JobFromJson(Json::parse(line, nullptr, false));
        if (!job) {
            std::fprintf(stderr, "tessaro: balance worker: not a job: %s\n", line.c_str());
            return 2;
        }
        line.clear();
        const std::string answer = match.Play(*job).Json().dump() + "\n";
        std::fputs(answer.c_str(), out);
        // Output to a pipe is buffered, so without the flush the answer could sit here while the
        // parent waits for it and this loop waits for the next job.
        std::fflush(out);
    }
    return 0;
}

std::vector<BalanceResult> BalanceWorkers::Run(const std::vector<BalanceJob>& jobs, int workers,
                                               const std::filesystem::path& program,
                                               const Progress& progress, int& failedWorkers) {
    failedWorkers = 0;
    // A worker that dies must not take this process with it.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    // Ignored, a write to a dead worker's pipe fails with EPIPE and Send returns false. The
    // setting belongs to the whole process, so the old one is put back at the end.
    sigaction(SIGPIPE, &ignore, &previous);

    std::vector<std::optional<BalanceResult>> results(jobs.size());
    std::vector<std::string> lines;
    lines.reserve(jobs.size());
    // Written out once and kept, as a job may be sent a second time.
    for (const BalanceJob& job : jobs) lines.push_back(JobJson(job).dump() + "\n");

    std::size_t next = 0;
    std::size_t done = 0;
    std::deque<std::size_t> retry;  // sent to a worker that could not take them
    std::vector<std::unique_ptr<Worker>> pool;
    // Tops a worker up to JobsInFlight, jobs to retry before new ones. When Send fails the job
    // returns to the front of `retry` and the worker stays in the pool until its output ends. A
    // worker whose input is already closed refuses a retry the same way.
    const auto feed = [&](Worker& worker) {
        while (worker.Pending().size() < JobsInFlight && (!retry.empty() || next < jobs.size())) {
            const std::size_t index = retry.empty() ? next++ : retry.front();
            if (!retry.empty()) retry.pop_front();
            if (!worker.Send(index, lines[index])) {
                retry.push_front(index);
                return;
            }
        }
        // With nothing left to hand out, the closed input lets the worker finish what it holds and
        // leave.
        if (next >= jobs.size() && retry.empty()) worker.CloseInput();
    };
    const auto finish = [&](std::size_t index, BalanceResult result) {
        results[index] = std::move(result);
        ++done;
        if (progress) progress(done);
    };
    const auto startWorker = [&]() -> bool {
        std::unique_ptr<Worker> worker = Worker::Start(program);
        if (!worker) {
            std::fprintf(stderr, "tessaro: cannot start a balance worker (%s): %s\n",
                         program.string().c_str(), std::strerror(errno));
            return false;
        }
        feed(*worker);
        pool.push_back(std::move(worker));
        return true;
    };
    // Eight workers for three jobs become three; an empty list still starts one, whose input feed
    // closes at once.
    const int count = std::max(1, std::min<int>(workers, static_cast<int>(jobs.size())));
    for (int i = 0; i < count; ++i) {
        if (!startWorker()) break;
    }

    while (done < jobs.size() && !pool.empty()) {
        std::vector<pollfd> watched;
        watched.reserve(pool.size());
        for (const auto& worker : pool) watched.push_back({worker->Output(), POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Backwards, because erasing slot i and appending a replacement leave the lower slots
        // alone, so watched[i] still belongs to pool[i].
        for (std::size_t i = pool.size(); i-- > 0;) {
            // A hang-up is read as well: the read gives what is left in the pipe and later the
            // end.
            if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& worker = *pool[i];
            const bool open = worker.Read([&](const std::string& line) {
                if (worker.Pending().empty()) return;
                const std::size_t index = worker.Pending().front();
                worker.Pending().pop_front();
                std::optional<BalanceResult> result =
                    BalanceResult::FromJson(Json::parse(line, nullptr, false));
                // An answer that can't be understood costs its own match; the worker plays on.
                finish(index, result ? std::move(*result) : CrashedResult(jobs[index]));
            });
            if (open) {
                feed(worker);
                continue;
            }
            // It ended: the match it was playing died with it; those waiting
            // in its pipe go to a new one.
            std::deque<std::size_t> held = std::move(worker.Pending());
            const std::string how = worker.Reap();
            if (how != "exit 0") ++failedWorkers;
            if (held.empty()) {
                if (how != "exit 0")
                    std::fprintf(
                        stderr, "tessaro: a balance worker ended badly (%s) after its last match\n",
                        how.c_str());
            } else {
                // A worker that dies holding jobs 4 and 5 leaves 4 crashed and puts 5 at the front
                // of `retry`.
                const std::size_t index = held.front();
                held.pop_front();
                std::fprintf(stderr,
                             "\ntessaro: a balance worker ended (%s) playing %s, %s, seed %llu\n",
                             how.c_str(), jobs[index].tournament.c_str(), jobs[index].bot.c_str(),
                             static_cast<unsigned long long>(jobs[index].seed));
                finish(index, CrashedResult(jobs[index]));
                retry.insert(retry.begin(), held.begin(), held.end());
            }
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
            if (next < jobs.size() || !retry.empty()) startWorker();
        }
    }
    // The rest end at the end of their input; one that ends badly is told.
    for (const auto& worker : pool) {
        // Closed before the wait, or a worker still reading would never end and Reap would block.
        worker->CloseInput();
        const std::string how = worker->Reap();
        if (how != "exit 0") {
            std::fprintf(stderr,
                         "tessaro: a balance worker ended badly (%s) after its last match\n",
                         how.c_str());
            ++failedWorkers;
        }
    }
    pool.clear();
    sigaction(SIGPIPE, &previous, nullptr);
    // Jobs no worker was left to play count as crashed.
    std::vector<BalanceResult> ordered;
    ordered.reserve(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        ordered.push_back(results[i] ? std::move(*results[i]) : CrashedResult(jobs[i]));
    }
    return ordered;
}

}  // namespace tessaro::balance
