// tessaro: the game's program. In a window a person plays from start-up;
// headless (or with no display) a built-in player goes from start-up through
// the home screen and the local tournament platform's matches, and the
// program reports them.
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/command_line.h"
#include "app/program.h"
#include "app/replay_player.h"
#include "balance/balance_command.h"
#include "replay/replay_verifier.h"
#ifdef TESSARO_WITH_SERVICE
#include "service/service_command.h"
#include "service/verify_worker.h"
#endif

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "verify")
        return tessaro::replay::RunVerify(argc - 2, argv + 2);
    if (argc > 1 && std::string_view(argv[1]) == "balance")
        return tessaro::balance::RunBalance(argc - 2, argv + 2);
#ifdef TESSARO_WITH_SERVICE
    if (argc > 1 && std::string_view(argv[1]) == "serve")
        return tessaro::service::RunServe(argc - 2, argv + 2);
    if (argc > 1 && std::string_view(argv[1]) == "verify-worker")
        return tessaro::service::RunVerifyWorker(argc - 2, argv + 2);
#endif
    const tessaro::app::ParsedCommandLine parsed = tessaro::app::ParseCommandLine(argc, argv);
    if (parsed.outcome != tessaro::app::ParsedCommandLine::Outcome::Run)
        return tessaro::app::Answer(parsed);
    tessaro::app::CommandLine options = parsed.options;
    // Finished matches are judged by this very program's verify.
    std::error_code noLink;
    if (auto self = std::filesystem::read_symlink("/proc/self/exe", noLink); !noLink)
        options.judge = std::move(self);
    if (options.replay) return tessaro::app::PlayReplay(options);
    int exitCode = 0;
    const auto program = tessaro::app::Program::Start(options, exitCode);
    if (!program) return exitCode;
    while (program->Step()) {
    }
    return program->Finish();
}
