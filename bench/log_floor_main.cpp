// tessaro_log_floor [--runs N] LOG...: the log-driven floor of bench/run.
// Plays every match of the logs in bare Box2D with stuck things teleported
// and as fixtures, the fastest of N runs each, and prints one JSON line:
// matches, frames, and the seconds each attachment took.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "log_floor.h"

int main(int argc, char** argv) {
    int runs = 3;
    std::vector<bench::MatchSchedule> matches;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
            continue;
        }
        std::string error;
        std::vector<bench::MatchSchedule> read = bench::ReadMatchLog(argv[i], error);
        if (read.empty()) {
            std::fprintf(stderr, "tessaro_log_floor: %s\n", error.c_str());
            return 2;
        }
        matches.insert(matches.end(), read.begin(), read.end());
    }
    if (matches.empty()) {
        std::fprintf(stderr, "usage: tessaro_log_floor [--runs N] LOG...\n");
        return 2;
    }
    long long frames = 0;
    for (const auto& m : matches) frames += m.lastFrame + 1;
    long long bodies = 0;
    const auto fastest = [&](bench::Attachment attachment) {
        double best = 1e30;
        for (int r = 0; r < runs; ++r) {
            const auto start = std::chrono::steady_clock::now();
            for (const auto& m : matches) bodies += bench::PlaySchedule(m, attachment);
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            best = std::min(best, s);
        }
        return best;
    };
    const double teleported = fastest(bench::Attachment::Teleported);
    const double fixtures = fastest(bench::Attachment::Fixtures);
    std::printf(
        "{\"matches\": %zu, \"frames\": %lld, \"teleported_seconds\": %.6f, \"fixtures_seconds\": "
        "%.6f, \"bodies_stepped\": %lld}\n",
        matches.size(), frames, teleported, fixtures, bodies / (2LL * runs));
    return 0;
}
