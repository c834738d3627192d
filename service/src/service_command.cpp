/*
 * Reads the command lines of serve and verify-worker and runs the serve command. RunServe opens
 * and binds the service, starts the worker processes, and answers HTTP on a second thread. Its own
 * thread then settles expired deals and replaces dead workers until a signal sets the stop flag.
 * Shutdown ends HTTP first and the workers after it.
 */
#include "service/service_command.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/option_reader.h"
#include "service/tournament_service.h"
#include "service/tournament_store.h"
#include "service/web_site.h"

extern char** environ;

namespace tessaro::service {
namespace {

constexpr const char* Usage =
    "usage: tessaro serve [--data DIR] [--database URL] [--listen HOST:PORT] [--workers N]\n"
    "                     [--catalogue FILE] [--site DIR]\n"
    "       tessaro verify-worker [--data DIR | --database URL]\n";

// Set by the signal handlers and polled by RunServe's loop, so a stop is noticed at its next turn.
std::atomic<bool> stopping{false};

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A worker process of this very program, on the same store.
pid_t StartWorker(const ServiceOptions& options) {
    std::string self = "/proc/self/exe";
    std::vector<std::string> words = {"tessaro", "verify-worker"};
    // The worker gets the same store the service was given: the database URL when there is one,
    // otherwise the data folder.
    if (options.database.empty()) {
        words.insert(words.end(), {"--data", options.dataDir.string()});
    } else {
        words.insert(words.end(), {"--database", options.database});
    }
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change from here until the spawn.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The child inherits this process's environment. A failed spawn gives -1, which RunServe's
    // loop takes as a worker still to be started.
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

}  // namespace

// Returns an exit code when the program should end, 0 after --help and 2 after a refused option,
// and nothing when it should go on. Without serve, the options for listening, workers, site and
// catalogue are refused as unknown.
std::optional<int> ParseServiceOptions(int argc, char** argv, ServiceOptions& options, bool serve) {
    engine::OptionReader in(argc, argv, 0, serve ? "tessaro serve: " : "tessaro verify-worker: ");
    while (const auto option = in.Next()) {
        if (*option == "--help") {
            std::printf("%s", Usage);
            return 0;
        }
        if (*option == "--data") {
            if (const auto v = in.Value(*option)) options.dataDir = std::string(*v);
        } else if (*option == "--database") {
            if (const auto v = in.Value(*option)) options.database = std::string(*v);
        } else if (serve && *option == "--listen") {
            const auto v = in.Value(*option);
            if (!v) break;
            // The last colon separates the port, so a host with colons of its own works:
            // "[::1]:8080" gives "[::1]" and 8080.
            const std::size_t colon = v->rfind(':');
            int port = -1;
            if (colon != std::string_view::npos) {
                const std::string digits(v->substr(colon + 1));
                char* end = nullptr;
                const long n = std::strtol(digits.c_str(), &end, 10);
                // The digits must be the whole rest of the text. Port 0 is accepted and lets the
                // system choose one in Bind.
                if (!digits.empty() && *end == '\0' && n >= 0 && n <= 65535)
                    port = static_cast<int>(n);
            }
            // A missing colon or bad port leaves port at -1, and a colon in first place means
            // there is no host.
            if (port < 0 || colon == 0) {
                in.Refuse("--listen wants HOST:PORT (127.0.0.1:8080), not \"" + std::string(*v) +
                          "\"");
                break;
            }
            options.host = std::string(v->substr(0, colon));
            options.port = port;
        } else if (serve && *option == "--catalogue") {
            if (const auto v = in.Value(*option)) options.catalogue = std::string(*v);
        } else if (serve && *option == "--site") {
            const auto v = in.Value(*option);
            if (!v) break;
            std::string why;
            // The folder is opened here just to refuse a bad one as a usage error;
            // TournamentService::Open opens it again for serving.
            if (!WebSite::Open(std::string(*v), why)) {
                in.Refuse("--site wants the web game's folder, with its index.html: " + why);
                break;
            }
            options.site = std::string(*v);
        } else if (serve && *option == "--workers") {
            const auto n = in.NumberOf<int>(*option, "a whole number from 0 to 64");
            if (n && (*n < 0 || *n > 64)) in.Refuse("--workers wants a whole number from 0 to 64");
            if (n) options.workers = *n;
        } else {
            in.Refuse("unknown option \"" + std::string(*option) + "\"");
        }
    }
    if (in.Refused()) {
        std::fprintf(stderr, "%s\n%s", in.Refusal().c_str(), Usage);
        return 2;
    }
    return std::nullopt;
}

int RunServe(int argc, char** argv) {
    ServiceOptions options;
    // The value may also be 0, after --help, so its presence is what ends the run.
    if (const auto failed = ParseServiceOptions(argc, argv, options, true)) return *failed;
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    // Without --site, the web game the build makes beside this program, when there is one.
    std::string noSite;
    if (options.site.empty()) {
        std::error_code ec;
        const std::filesystem::path beside =
            WebSite::Beside(std::filesystem::read_symlink("/proc/self/exe", ec));
        // The error code is tested first, so no site is opened from a path that could not be read.
        if (!ec && WebSite::Open(beside, noSite)) {
            options.site = beside;
        } else if (ec) {
            noSite = "this program's folder is unknown: " + ec.message();
        }
    }
    std::string error;
    auto service = TournamentService::Open(options, error);
    // Binding comes before the message below, so the port printed is the real one even when 0 was
    // asked for.
    if (!service || !service->Bind(error)) {
        std::fprintf(stderr, "tessaro serve: %s\n", error.c_str());
        return 1;
    }
    // The store's address is not printed: a URL may hold a password.
    std::printf("tessaro serve: listening on http://%s:%d/ with %d worker%s, storing in %s\n",
                options.host.c_str(), service->Port(), options.workers,
                options.workers == 1 ? "" : "s",
                options.database.empty() ? options.StoreTarget().c_str() : "PostgreSQL");
    if (options.site.empty()) {
        std::printf("tessaro serve: no web game at / (%s; --site DIR names one)\n", noSite.c_str());
    } else {
        std::printf("tessaro serve: the web game at / from %s\n", options.site.string().c_str());
    }
    // Output to a pipe or file is held in a buffer, and whoever waits for the address would not
    // see it until much later.
    std::fflush(stdout);

    // -1 marks a place with no process, which the loop below fills.
    std::vector<pid_t> workers(static_cast<std::size_t>(options.workers), -1);
    for (pid_t& w : workers) w = StartWorker(options);
    signal(SIGTERM, [](int) { stopping = true; });
    signal(SIGINT, [](int) { stopping = true; });
    // Run blocks until Stop is called, so it gets its own thread and this one is free for the
    // loop.
    std::thread http([&service] { service->Run(); });

    // Deals past their deadline are settled; a worker that died is replaced.
    std::string storeError;
    auto db = Database::Open(options.StoreTarget(), storeError);
    std::optional<TournamentStore> sweeper;
    if (db) sweeper.emplace(std::move(db));
    while (!stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (sweeper) sweeper->AbandonExpired(NowMs());
        for (pid_t& w : workers) {
            int status = 0;
            // With WNOHANG, waitpid gives 0 while the worker runs and its pid once it has ended.
            // This also clears the ended process from the system's table.
            if (w > 0 && waitpid(w, &status, WNOHANG) == w) w = -1;
            // Covers workers that died and workers that never started. The flag is looked at again
            // so that a stop just signalled starts no new one.
            if (w <= 0 && !stopping) w = StartWorker(options);
        }
    }
    // Requests end first, and joining the thread makes sure Run has returned before the service is
    // destroyed.
    service->Stop();
    http.join();
    // All workers are signalled before any is waited for, so they wind down side by side and not
    // one after another.
    for (const pid_t w : workers) {
        if (w > 0) kill(w, SIGTERM);
    }
    for (const pid_t w : workers) {
        if (w > 0) waitpid(w, nullptr, 0);
    }
    std::printf("tessaro serve: stopped\n");
    return 0;
}

}  // namespace tessaro::service
