/*
 * Has a replay verified by a separate process, so that the caller can go on meanwhile. Start
 * spawns the program with "verify" and the file, its output going into a pipe; Collect gathers
 * that output and, once the child has exited, turns the first line into a verdict. Poll and Wait
 * both work through Collect. One child runs at a time, and Collect or Stop reaps it.
 */
#include "replay/process_judge.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "replay/verdict_from_line.h"

extern char** environ;

namespace tessaro::replay {
namespace {

constexpr const char* Module = "replay";

}  // namespace

ProcessJudge::ProcessJudge(std::filesystem::path program) : program_(std::move(program)) {}

ProcessJudge::~ProcessJudge() { Stop(); }

bool ProcessJudge::Start(const std::filesystem::path& replay) {
    if (Busy()) return false;
    verdict_.reset();
    said_.clear();
    int pipe[2];
    // With O_CLOEXEC neither end of the pipe stays open in the child under its own number; the
    // copy that dup2 makes as its standard output does survive the exec.
    if (::pipe2(pipe, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string program = program_.string();
    const std::string file = replay.string();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("verify"),
                            const_cast<char*>(file.c_str()), nullptr};
    pid_t child = -1;
    // posix_spawn returns the error number itself instead of setting errno, hence strerror(failed)
    // below.
    const int failed =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (failed != 0) {
        ::close(pipe[0]);
        engine::Log::Warning(Module, "cannot start " + program + " to verify " + file + ": " +
                                         std::strerror(failed));
        return false;
    }
    ::fcntl(pipe[0], F_SETFL, ::fcntl(pipe[0], F_GETFL) | O_NONBLOCK);
    child_ = child;
    output_ = pipe[0];
    return true;
}

bool ProcessJudge::Collect() {
    if (!Busy()) return true;
    char buffer[512];
    // The pipe is non-blocking, so this stops when it is empty for now as well as at its end.
    // Draining it on each call keeps the child from blocking on a full pipe.
    for (ssize_t n; (n = ::read(output_, buffer, sizeof buffer)) > 0;) said_.append(buffer, n);
    int status = 0;
    if (::waitpid(child_, &status, WNOHANG) != child_) return false;
    // The child may have written its line between the read above and its exit; those bytes are
    // still in the pipe.
    for (ssize_t n; (n = ::read(output_, buffer, sizeof buffer)) > 0;) said_.append(buffer, n);
    ::close(output_);
    output_ = -1;
    child_ = -1;
    const std::string line = said_.substr(0, said_.find('\n'));
    verdict_ = VerdictFromLine(line);
    if (!verdict_) {
        engine::Log::Warning(
            Module, "the verifier ended without a verdict (" +
                        (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                             : "exit " + std::to_string(WEXITSTATUS(status))) +
                        ")");
    }
    return true;
}

std::optional<platform::ReplayVerdict> ProcessJudge::Poll() {
    Collect();
    // Nothing is returned both while the child runs and when it ended without a readable verdict;
    // Busy tells the two apart. A verdict is handed out once.
    if (Busy()) return std::nullopt;
    return std::exchange(verdict_, std::nullopt);
}

std::optional<platform::ReplayVerdict> ProcessJudge::Wait(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Collect runs before the time is checked, so even a wait of 0 seconds picks up a child
    // already done. Each sleep is at most 50 ms, so an exit is noticed without waiting for output.
    // Running out of time leaves the child running for a later call.
    while (!Collect()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd ready{output_, POLLIN, 0};
        ::poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
    }
    return std::exchange(verdict_, std::nullopt);
}

void ProcessJudge::Stop() {
    if (!Busy()) return;
    // Its verdict would come to nobody: the claim is judged at the next start.
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
    ::close(output_);
    child_ = -1;
    output_ = -1;
}

}  // namespace tessaro::replay
