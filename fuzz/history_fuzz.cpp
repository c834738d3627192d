// The match history's file as the disk could hold it: opened (or left as it
// is), its rows read, a match added and settled.
#include "fuzz_support.h"
#include "platform/match_history.h"

// Drives one history through its reads, then its writes, on a fresh file for each input. Results
// are cast to void, so an input fails only by crashing, tripping a sanitizer or letting an
// exception escape.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    // Clears whatever the previous input left beside the history file. The folder must then be
    // made again here: Folder() creates it only on its first call, and WriteFile makes no
    // directories.
    std::filesystem::remove_all(fuzz::Folder());
    std::filesystem::create_directories(fuzz::Folder());
    const auto file = fuzz::WriteFile(platform::MatchHistory::FileName, fuzz::Bytes(data, size));
    platform::MatchHistory history(file);
    (void)history.All();
    (void)history.StatsFor("Practice");
    (void)history.BestWithReplay("Practice");
    for (const auto& [id, record] : history.Unsettled()) (void)history.Settle(id, record);
    const platform::MatchRecord record{"Practice",
                                       7,
                                       100,
                                       nlohmann::json::object(),
                                       "2026-12-26T00:00:00Z",
                                       platform::MatchRecord::Begun,
                                       "",
                                       ""};
    // Settling and judging need the row Begin hands back, so both are skipped when it gives none.
    if (const auto row = history.Begin(record)) {
        platform::MatchRecord done = record;
        done.status = platform::MatchRecord::Claimed;
        (void)history.Settle(*row, done);
        (void)history.Judge(*row, 100, platform::MatchRecord::Finished, "ok 100 f");
    }
    for (const auto& [id, claim] : history.Claimed())
        (void)history.Judge(id, claim.score, platform::MatchRecord::Refused, "error f: gone");
    return 0;
}
