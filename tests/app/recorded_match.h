#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/program.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/runtime.h"
#include "engine/replay/recording_backend.h"
#include "platform/analytics_service.h"
#include "platform/local_tournament_platform.h"
#include "platform/match_history.h"
#include "platform/social_sdk.h"
#include "platform/tournament_platform.h"
#include "replay/replay_session.h"
#include "support/engine_fixture.h"

namespace testing_support {

inline tessaro::replay::GameDataFolders GameData() {
    const std::filesystem::path data = TESSARO_TEST_DATA_DIR;
    return {data / "resources", data / "packaged"};
}

// Binary mode keeps the bytes as stored, line ends too; a file that cannot be opened gives an
// empty string.
inline std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes can be read back at once.
inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The program as `tessaro --headless` runs it, in this process, on a data
// folder of the test's; `beforeFrame` may reach into the headless backend
// between frames (uneven frames, pauses). The game's process-wide state is
// put back before and after.
class ProgramRun {
public:
    using Poke = std::function<void(int frame, engine::HeadlessBackend& backend)>;

    static void Clean() {
        tessaro::replay::RestoreGameStatics();
        platform::SetTournament(nullptr);
        platform::SetSocial(nullptr);
        platform::SetAnalytics(nullptr);
    }

    // Runs until the program ends, or until `stopAfterFrames`; the program is
    // then destroyed as a quit would (its match left unfinished).
    static void Play(tessaro::app::CommandLine options, const std::filesystem::path& dataDir,
                     const Poke& beforeFrame = {}, int stopAfterFrames = -1) {
        Clean();
        options.headless = true;
        options.dataDir = dataDir;
        if (!options.bot) options.bot = "perfect";
        // Claims are judged by the game's own program, as the game does.
        if (!options.judge) options.judge = TESSARO_PROGRAM;
        int exitCode = 0;
        {
            auto program = tessaro::app::Program::Start(options, exitCode);
            ASSERT_TRUE(program) << "exit code " << exitCode;
            auto& recording =
                dynamic_cast<engine::RecordingBackend&>(engine::Runtime::Current().GetBackend());
            auto& headless = dynamic_cast<engine::HeadlessBackend&>(recording.Inner());
            for (int frame = 0; frame != stopAfterFrames; ++frame) {
                if (beforeFrame) beforeFrame(frame, headless);
                if (!program->Step()) break;
            }
            if (stopAfterFrames < 0) program->Finish();
        }
        Clean();
    }

    static std::vector<std::filesystem::path> Replays(const std::filesystem::path& dataDir) {
        std::vector<std::filesystem::path> files;
        // With an error code, a replay folder that does not exist yields an empty list in place of
        // an exception.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(
                 dataDir / platform::LocalTournamentPlatform::ReplayFolder, ec))
            files.push_back(entry.path());
        // Directory order is unspecified; a test that takes replays[1] as the second match relies
        // on names that sort in playing order.
        std::sort(files.begin(), files.end());
        return files;
    }

    static std::vector<platform::MatchRecord> History(const std::filesystem::path& dataDir) {
        platform::MatchHistory history(dataDir / platform::MatchHistory::FileName);
        std::vector<platform::MatchRecord> rows = history.All();
        for (auto& [id, row] : history.Unsettled()) rows.push_back(row);
        return rows;
    }

    // The "reason" of every match_end in a log.
    static std::vector<std::string> Ends(const std::filesystem::path& log) {
        std::vector<std::string> reasons;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            // Exceptions are off: a malformed line parses to a discarded value, is no object and
            // is skipped.
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_object() && json.value("event", "") == "match_end")
                reasons.push_back(json.value("reason", ""));
        }
        return reasons;
    }
};

}  // namespace testing_support
