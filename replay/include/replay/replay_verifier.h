#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "replay/replay_session.h"

namespace tessaro::replay {

// `tessaro verify [--explain] FILE...`: each replay played again headless, at
// full speed, from its header and frames alone; the score it reaches, never
// the one its header claims, is the one printed. A mismatch says where and
// what; the recorded and replayed values only when explained (a forger is
// not told the score to claim). A journal the game never closed verifies as
// far as it goes, as unfinished.
class ReplayVerifier {
public:
    enum class Verdict { Ok, Mismatch, Error, Unfinished };
    struct Result {
        Verdict verdict = Verdict::Error;
        // The line printed for the file.
        std::string line;
        std::int64_t score = 0;
        // Game time the replay's frames took, pauses and all (0 when it could not be run).
        engine::Ticks played = 0;
    };

    explicit ReplayVerifier(GameDataFolders data, bool explain = false)
        : data_(std::move(data)), explain_(explain) {}

    Result Verify(const std::filesystem::path& file) const;
    // Bytes held (a service's hand-in), named `name` in the line.
    Result Verify(const engine::ReplaySource& source, const std::string& name) const;
    // Prints one line a file to `out`; the exit code: 0 all ok, 2 a file
    // that cannot be checked, else 1 a mismatch, else 3 an unfinished one.
    int VerifyAll(const std::vector<std::filesystem::path>& files, std::FILE* out) const;

private:
    GameDataFolders data_;
    bool explain_ = false;
};

// The command: arguments after "verify".
int RunVerify(int argc, char** argv);

}  // namespace tessaro::replay
