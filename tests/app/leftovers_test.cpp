/*
 * Fills a data folder with files named after an ended process, a running one, or none, then checks
 * which of them ClearLeftovers removes. The process number in a temporary's name decides its fate.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/leftovers.h"
#include "support/engine_fixture.h"

namespace tessaro::app {
namespace {

// A process that has ended: its files are leftovers.
pid_t DeadPid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    // Waiting reaps the child; until then it would linger as a zombie and its number would still
    // be in use.
    waitpid(child, nullptr, 0);
    return child;
}

TEST(LeftoversTest, ADeadProcessesTemporariesGoAndEverythingElseStays) {
    const testing_support::TempFolder folder;
    const std::filesystem::path data = folder.Path();
    std::filesystem::create_directories(data / "replays");
    const std::string dead = std::to_string(DeadPid());
    // The test's own process is certainly running, so files with its number must stay.
    const std::string alive = std::to_string(getpid());
    const struct {
        std::filesystem::path file;
        bool goes;
    } cases[] = {
        {data / "replays" / ("a.tsr." + dead + ".tmp"), true},
        {data / ("history-pending.jsonl." + dead + ".tmp"), true},
        {data / (".write-probe-" + dead), true},
        {data / "replays" / ("b.tsr." + alive + ".tmp"), false},
        {data / (".write-probe-" + alive), false},
        {data / "replays" / "c.tsr", false},
        {data / "settings.jsonl", false},
        {data / "notes.tmp", false},
        {data / "x.12ab.tmp", false},
        {data / "lock", false},
    };
    for (const auto& c : cases) std::ofstream(c.file) << "x";
    // The count returned must match the three rows marked as going.
    EXPECT_EQ(ClearLeftovers(data), 3);
    for (const auto& c : cases) EXPECT_EQ(!std::filesystem::exists(c.file), c.goes) << c.file;
    // A folder that does not exist counts as nothing to clear, not as an error.
    EXPECT_EQ(ClearLeftovers(data / "no such folder"), 0);
}

}  // namespace
}  // namespace tessaro::app
