// tessaro: the game's program. In a window a person plays from start-up;
// headless (or with no display) a built-in player goes from start-up through
// the home screen and the local tournament platform's matches, and the
// program reports them.
#include <string_view>

#include "app/balance_command.h"
#include "app/command_line.h"
#include "app/program.h"
#include "app/replay_player.h"
#include "app/replay_verifier.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "verify")
        return tessaro::app::RunVerify(argc - 2, argv + 2);
    if (argc > 1 && std::string_view(argv[1]) == "balance")
        return tessaro::app::RunBalance(argc - 2, argv + 2);
    const tessaro::app::ParsedCommandLine parsed = tessaro::app::ParseCommandLine(argc, argv);
    if (parsed.outcome != tessaro::app::ParsedCommandLine::Outcome::Run)
        return tessaro::app::Answer(parsed);
    const tessaro::app::CommandLine& options = parsed.options;
    if (options.replay) return tessaro::app::PlayReplay(options);
    int exitCode = 0;
    const auto program = tessaro::app::Program::Start(options, exitCode);
    if (!program) return exitCode;
    while (program->Step()) {
    }
    return program->Finish();
}
