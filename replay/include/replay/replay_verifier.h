#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "replay/replay_session.h"

namespace tessaro::replay {

// `tessaro verify FILE...`: each replay played again headless, at full speed,
// from its header and frames alone; the score it reaches, never the one its
// header claims, is the one printed.
class ReplayVerifier {
public:
    enum class Verdict { Ok, Mismatch, Error };
    struct Result {
        Verdict verdict = Verdict::Error;
        // The line printed for the file.
        std::string line;
        std::int64_t score = 0;
    };

    explicit ReplayVerifier(GameDataFolders data) : data_(std::move(data)) {}

    Result Verify(const std::filesystem::path& file) const;
    // Prints one line a file to `out`; the exit code: 0 all ok, 1 a mismatch, 2 an unreadable file.
    int VerifyAll(const std::vector<std::filesystem::path>& files, std::FILE* out) const;

private:
    GameDataFolders data_;
};

// The command: arguments after "verify".
int RunVerify(int argc, char** argv);

}  // namespace tessaro::replay
