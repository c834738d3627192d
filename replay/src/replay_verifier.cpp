/*
 * Turns replay files into one-line verdicts and a process exit code. Verify opens a session, runs
 * it to the end and compares the claim; VerifyAll prints each line and folds the verdicts into one
 * code; RunVerify handles the command line. VerdictFromLine parses these lines, so their opening
 * words and the place of the score have to change in both.
 */
#include "replay/replay_verifier.h"

#include <algorithm>

#include "engine/core/log.h"
#include "replay/game_data_folder.h"

namespace tessaro::replay {

ReplayVerifier::Result ReplayVerifier::Verify(const std::filesystem::path& file) const {
    return Verify(file, file.string());
}

ReplayVerifier::Result ReplayVerifier::Verify(const engine::ReplaySource& source,
                                              const std::string& name) const {
    Result result;
    const auto error = [&](const std::string& why) {
        result.verdict = Verdict::Error;
        result.line = "error " + name + ": " + why;
        return result;
    };
    std::string why;
    auto session = ReplaySession::Open(source, data_, nullptr, why);
    if (!session) return error(why);
    // Set before the run, so a mismatch result carries the recorded length too.
    result.played = session->StreamTicks();
    session->RunToEnd();
    if (const auto mismatch = session->CompareClaim()) {
        result.verdict = Verdict::Mismatch;
        result.line =
            "MISMATCH " + name + ": frame " + std::to_string(mismatch->frame) + ", " +
            mismatch->what +
            (explain_ ? " recorded " + mismatch->recorded + ", replayed " + mismatch->replayed
                      : std::string(" differs"));
        return result;
    }
    result.score = session->Score();
    // Reached only when no mismatch was found, so an unfinished replay has still matched as far as
    // it goes.
    if (!session->Header().frames) {
        // A journal the game never closed: as far as it goes, and no claim.
        result.verdict = Verdict::Unfinished;
        // Frame() is an index from zero: 599 means 600 frames.
        result.line = "unfinished " + std::to_string(result.score) + " " + name + ": " +
                      std::to_string(session->Frame() + 1) + " frames and no final score";
        return result;
    }
    result.verdict = Verdict::Ok;
    result.line = "ok " + std::to_string(result.score) + " " + name;
    return result;
}

// The worst verdict decides, whatever the order of the files: an error gives 2, else a mismatch 1,
// else an unfinished replay 3, else 0. One mismatch and one unfinished file give 1.
int ReplayVerifier::VerifyAll(const std::vector<std::filesystem::path>& files,
                              std::FILE* out) const {
    bool error = false;
    bool mismatch = false;
    bool unfinished = false;
    for (const auto& file : files) {
        const Result result = Verify(file);
        std::fprintf(out, "%s\n", result.line.c_str());
        // Flushed per file, so a program reading the output sees each verdict as it is reached.
        std::fflush(out);
        error |= result.verdict == Verdict::Error;
        mismatch |= result.verdict == Verdict::Mismatch;
        unfinished |= result.verdict == Verdict::Unfinished;
    }
    return error ? 2 : mismatch ? 1 : unfinished ? 3 : 0;
}

// Expects the arguments after the command word. "--explain" counts only in first place; anywhere
// later it is taken for a file name.
int RunVerify(int argc, char** argv) {
    const bool explain = argc > 0 && std::string_view(argv[0]) == "--explain";
    if (explain) {
        --argc;
        ++argv;
    }
    if (argc < 1) {
        std::fprintf(stderr, "tessaro: verify wants one or more replay files (see --help)\n");
        return 2;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const std::optional<std::filesystem::path> gameData = FindGameData();
    if (!gameData) return 1;
    std::vector<std::filesystem::path> files(argv, argv + argc);
    const ReplayVerifier verifier({*gameData / "resources", *gameData / "packaged"}, explain);
    return verifier.VerifyAll(files, stdout);
}

}  // namespace tessaro::replay
