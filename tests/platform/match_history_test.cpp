#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <sqlite3.h>

#include "engine/core/log.h"
#include "platform/match_history.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

using engine::LogCapture;
using engine::LogLevel;

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

MatchRecord Row(std::string tournament, std::uint64_t seed, std::int32_t score) {
    return {std::move(tournament), seed, score, nlohmann::json::object(), "2024-05-01T18:30:00Z",
            MatchRecord::Finished, ""};
}

TEST(MatchHistoryTest, RowsComeBackAfterReopeningAndStatsArePerTournament) {
    const testing_support::TempFolder folder;
    const auto file = folder.Path() / "deep" / "er" / MatchHistory::FileName;
    // Names are data, never SQL.
    const std::string odd = "Bob's \"Cup\"'); DROP TABLE matches; --";
    {
        MatchHistory history(file);
        ASSERT_TRUE(history.IsAvailable());
        MatchRecord first = Row("Practice", 12345, 1200);
        first.breakdown = {{"TimeScore", 300}, {"MonstersCount", 4}};
        EXPECT_TRUE(history.Add(first));
        EXPECT_TRUE(history.Add(Row(odd, 18'446'744'073'709'551'615ull, 50)));
        EXPECT_TRUE(history.Add(Row("Practice", 7, 2400)));
        EXPECT_TRUE(history.Add(Row("Practice", 8, 0)));
    }
    const MatchHistory history(file);
    ASSERT_TRUE(history.IsAvailable());
    const auto rows = history.All();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].tournament, "Practice");
    EXPECT_EQ(rows[0].seed, 12345u);
    EXPECT_EQ(rows[0].score, 1200);
    EXPECT_EQ(rows[0].breakdown, (nlohmann::json{{"TimeScore", 300}, {"MonstersCount", 4}}));
    EXPECT_EQ(rows[0].playedAt, "2024-05-01T18:30:00Z");
    EXPECT_EQ(rows[1].tournament, odd);
    EXPECT_EQ(rows[1].seed, 18'446'744'073'709'551'615ull) << "every bit of a 64-bit seed";
    EXPECT_EQ(rows[2].score, 2400);
    EXPECT_EQ(rows[3].breakdown, nlohmann::json::object());

    const TournamentStats practice = history.StatsFor("Practice");
    EXPECT_EQ(practice.bestScore, 2400);
    EXPECT_EQ(practice.matchesPlayed, 3);
    EXPECT_EQ(history.StatsFor(odd).matchesPlayed, 1);
    const TournamentStats none = history.StatsFor("practice");
    EXPECT_EQ(none.bestScore, 0);
    EXPECT_EQ(none.matchesPlayed, 0);
}

TEST(MatchHistoryTest, AHistoryFromBeforeReplaysKeepsItsRowsAsFinished) {
    const testing_support::TempFolder folder;
    const auto file = folder.Path() / MatchHistory::FileName;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE matches (id INTEGER PRIMARY KEY, tournament TEXT NOT NULL, "
                               "seed INTEGER NOT NULL, score INTEGER NOT NULL, breakdown TEXT NOT NULL, "
                               "played_at TEXT NOT NULL);"
                               "INSERT INTO matches (tournament, seed, score, breakdown, played_at) "
                               "VALUES ('Practice', 5, 900, '{}', '2024-05-01T18:30:00Z');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    MatchHistory history(file);
    ASSERT_TRUE(history.IsAvailable());
    auto rows = history.All();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, 900);
    EXPECT_EQ(rows[0].status, MatchRecord::Finished);
    EXPECT_EQ(rows[0].replay, "");
    const auto begun = history.Begin({"Practice", 6, 0, nlohmann::json::object(), "now", "", "replays/a.tsr"});
    ASSERT_TRUE(begun);
    EXPECT_EQ(history.StatsFor("Practice").matchesPlayed, 1) << "a begun match is not counted";
    MatchRecord result = Row("Practice", 6, 1500);
    result.status = MatchRecord::Abandoned;
    EXPECT_TRUE(history.Settle(*begun, result));
    result.score = 99999;
    EXPECT_TRUE(history.Settle(*begun, result)) << "settled already: nothing to do";
    rows = history.All();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].score, 1500) << "never settled twice";
    EXPECT_EQ(rows[1].status, MatchRecord::Abandoned);
    EXPECT_EQ(rows[1].replay, "replays/a.tsr");
    EXPECT_EQ(history.StatsFor("Practice").bestScore, 1500);
}

TEST(MatchHistoryTest, ADamagedFileIsLoggedAndLeftExactlyAsItWas) {
    const testing_support::TempFolder folder;
    const auto file = folder.Path() / MatchHistory::FileName;
    // A real history whose pages have been scribbled over past the header.
    std::string scribbled;
    {
        MatchHistory history(file);
        // Few rows (each is a synced write) but pages enough to scribble on.
        for (int i = 0; i < 12; ++i) {
            MatchRecord row = Row("Practice " + std::to_string(i % 3), 1, i);
            row.breakdown = {{"notes", std::string(1500, static_cast<char>('a' + i))}};
            history.Add(row);
        }
    }
    scribbled = Bytes(file);
    ASSERT_GT(scribbled.size(), 8192u);
    for (std::size_t i = 4096; i < scribbled.size(); i += 7) scribbled[i] = static_cast<char>(0xA5);

    const std::string cases[] = {
        "these are my notes, not a database\n" + std::string(3000, 'x'),
        scribbled,
    };
    for (const std::string& damaged : cases) {
        Write(file, damaged);
        LogCapture log;
        MatchHistory history(file);
        EXPECT_FALSE(history.IsAvailable());
        EXPECT_FALSE(history.Add(Row("Practice", 1, 100)));
        EXPECT_TRUE(history.All().empty());
        EXPECT_EQ(history.StatsFor("Practice").matchesPlayed, 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string())) << "the message names the file";
        EXPECT_EQ(Bytes(file), damaged) << "nothing stored is overwritten";
    }
}

TEST(MatchHistoryTest, AFolderThatCannotBeMadeLeavesNoHistoryAndNoCrash) {
    const testing_support::TempFolder folder;
    Write(folder.Path() / "taken", "a file where the folder should be");
    LogCapture log;
    MatchHistory history(folder.Path() / "taken" / MatchHistory::FileName);
    EXPECT_FALSE(history.IsAvailable());
    EXPECT_FALSE(history.Add(Row("Practice", 1, 100)));
    EXPECT_EQ(history.StatsFor("Practice").matchesPlayed, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be opened"));
}

}  // namespace
}  // namespace platform
