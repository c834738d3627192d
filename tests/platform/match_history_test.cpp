/*
 * Runs MatchHistory against real SQLite files, with a temporary folder for each test, and judges
 * it by the rows it gives back, the messages it logs and the bytes it leaves on disk. Histories
 * sit in inner scopes, so the connection is closed before a second history opens the same path or
 * the file's bytes are compared. The tests go from a plain round trip, through a table of an older
 * shape, to files that are not a history, a folder that cannot be made and damage met only by a
 * query.
 */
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

// Binary mode keeps every byte as stored, which the before-and-after comparisons rest on. A file
// that cannot be opened gives an empty string, not an error.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed when the statement ends, and the bytes
// are on disk before the next line opens the file.
void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A finished match with an empty breakdown and no replay. The played time is fixed, so a test can
// compare it exactly after reading it back.
MatchRecord Row(std::string tournament, std::uint64_t seed, std::int32_t score) {
    return {std::move(tournament), seed, score, nlohmann::json::object(), "2024-05-01T18:30:00Z",
            MatchRecord::Finished, "",   ""};
}

TEST(MatchHistoryTest, RowsComeBackAfterReopeningAndStatsArePerTournament) {
    const testing_support::TempFolder folder;
    // Neither "deep" nor "er" exists yet, so the history has to make both folders before it can
    // open its file.
    const auto file = folder.Path() / "deep" / "er" / MatchHistory::FileName;
    // Names are data, never SQL.
    const std::string odd = "Bob's \"Cup\"'); DROP TABLE matches; --";
    {
        MatchHistory history(file);
        ASSERT_TRUE(history.IsAvailable());
        MatchRecord first = Row("Practice", 12345, 1200);
        first.breakdown = {{"TimeScore", 300}, {"MonstersCount", 4}};
        EXPECT_TRUE(history.Add(first));
        // The largest seed, 2^64 - 1, does not fit SQLite's signed 64-bit integer as a positive
        // number. Its bits are those of -1, so it must come back unsigned to compare equal.
        EXPECT_TRUE(history.Add(Row(odd, 18'446'744'073'709'551'615ull, 50)));
        EXPECT_TRUE(history.Add(Row("Practice", 7, 2400)));
        // A score of 0 is still a match played: it makes the third for Practice without touching
        // the best score of 2400.
        EXPECT_TRUE(history.Add(Row("Practice", 8, 0)));
    }
    // The first history is closed by now, so these rows can only come from the file. They are
    // checked by index, in the order they were added.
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
    // Tournament names are compared with their case: "practice" matches no row, and stats for no
    // rows are zeros, not a failure.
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
        // This table has no column for a status or a replay, so the Finished and the empty replay
        // checked below must be supplied when MatchHistory opens it.
        ASSERT_EQ(
            sqlite3_exec(db,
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
    // Begin stores the row before there is a result and returns the id that Settle needs. The row
    // exists but stays out of the stats: one match is counted, the old one.
    const auto begun =
        history.Begin({"Practice", 6, 0, nlohmann::json::object(), "now", "", "replays/a.tsr", ""});
    ASSERT_TRUE(begun);
    EXPECT_EQ(history.StatsFor("Practice").matchesPlayed, 1) << "a begun match is not counted";
    // This result carries an empty replay, yet the row still names replays/a.tsr afterwards:
    // settling keeps the replay that Begin stored.
    MatchRecord result = Row("Practice", 6, 1500);
    result.status = MatchRecord::Abandoned;
    EXPECT_TRUE(history.Settle(*begun, result));
    // A second Settle of the same id reports success but changes nothing, so 99999 never reaches
    // the row. The best score is 1500, from an abandoned match, which counts as well.
    result.score = 99999;
    EXPECT_TRUE(history.Settle(*begun, result)) << "settled already: nothing to do";
    rows = history.All();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].score, 1500) << "never settled twice";
    EXPECT_EQ(rows[1].status, MatchRecord::Abandoned);
    EXPECT_EQ(rows[1].replay, "replays/a.tsr");
    EXPECT_EQ(history.StatsFor("Practice").bestScore, 1500);
}

// A database of SQL statements run on a new file.
std::string Database(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    // Closing comes before reading, so the bytes returned are those of a database no connection
    // holds open.
    sqlite3_close(db);
    return Bytes(file);
}

// A file that is not the game's history is left exactly as it was, and this
// run's matches, and the next run's, go to a history beside it.
TEST(MatchHistoryTest, AFileThatIsNotTheGamesIsLeftAsItWasAndTheHistoryGoesBesideIt) {
    const testing_support::TempFolder folder;
    const auto file = folder.Path() / MatchHistory::FileName;
    const auto beside = folder.Path() / "history-2.sqlite3";
    // A real history whose pages have been scribbled over past the header.
    std::string scribbled;
    {
        MatchHistory history(file);
        // Few rows (each is a synced write) but pages enough to scribble on.
        for (int i = 0; i < 12; ++i) {
            MatchRecord row = Row("Practice " + std::to_string(i % 3), 1, i);
            // Twelve notes of 1500 characters come to 18,000 bytes, well over the 8192 asserted
            // below, so there is content past the first 4096 bytes to spoil.
            row.breakdown = {{"notes", std::string(1500, static_cast<char>('a' + i))}};
            history.Add(row);
        }
    }
    scribbled = Bytes(file);
    ASSERT_GT(scribbled.size(), 8192u);
    // The first 4096 bytes stay whole, so the file still begins as an SQLite database. That is why
    // it is reported as damaged, while the plain notes are reported as no sound database.
    for (std::size_t i = 4096; i < scribbled.size(); i += 7) scribbled[i] = static_cast<char>(0xA5);
    const auto other = folder.Path() / "other.db";

    // A braced list is evaluated in order, so each remove before a comma runs after the previous
    // case's bytes were read and before the next database is made. Without it the new statements
    // would run on the earlier case's tables.
    const struct {
        const char* what;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"notes", "these are my notes, not a database\n" + std::string(3000, 'x'),
         "is not a sound database"},
        {"scribbled", scribbled, "is damaged"},
        {"another program's tables",
         Database(other, "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('Ada');"),
         "is a database of other tables"},
        {"a table named like ours, of other columns",
         (std::filesystem::remove(other),
          Database(other, "CREATE TABLE matches (id INTEGER, tournament TEXT);")),
         "is a database of other tables"},
        {"another program's mark",
         (std::filesystem::remove(other), Database(other, "PRAGMA application_id = 42;")),
         "is another program's database (application id 42)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The history left beside by the previous case would add its row to this one, and the
        // count at the end would be 2, not 1.
        std::filesystem::remove(beside);
        Write(file, c.bytes);
        {
            // The capture is made before the history, as the messages about the file are logged
            // while the history opens.
            LogCapture log;
            MatchHistory history(file);
            ASSERT_TRUE(history.IsAvailable());
            EXPECT_EQ(history.File(), beside);
            EXPECT_TRUE(history.Add(Row("Practice", 1, 100)));
            EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() + ": " + c.said))
                << "the message names the file";
            EXPECT_TRUE(log.Contains(LogLevel::Error, "the history goes to " + beside.string()));
        }
        EXPECT_EQ(Bytes(file), c.bytes) << "nothing stored is overwritten";
        // The next run is given the same path as the first, not the one beside it, and has to find
        // its way there by itself.
        const MatchHistory again(file);
        EXPECT_EQ(again.StatsFor("Practice").matchesPlayed, 1) << "the next run finds it there";
    }
}

TEST(MatchHistoryTest, AFolderThatCannotBeMadeLeavesNoHistoryAndNoCrash) {
    const testing_support::TempFolder folder;
    // A plain file holds the name the folder would need, so making the folder fails whatever
    // rights the tests run with.
    Write(folder.Path() / "taken", "a file where the folder should be");
    LogCapture log;
    MatchHistory history(folder.Path() / "taken" / MatchHistory::FileName);
    EXPECT_FALSE(history.IsAvailable());
    EXPECT_FALSE(history.Add(Row("Practice", 1, 100)));
    EXPECT_EQ(history.StatsFor("Practice").matchesPlayed, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be opened"));
}

// Found by fuzzing: a file that passes the quick check at opening and is
// found damaged by a later query. The history goes off for the run, with
// one word of it, the file left as it was; the query that found it was
// still open when the history closed, which leaked the whole connection.
TEST(MatchHistoryTest, DamageFoundByAQueryTurnsTheHistoryOffAndLeavesTheFile) {
    const testing_support::TempFolder folder;
    const auto file = folder.Path() / MatchHistory::FileName;
    std::filesystem::copy_file(std::filesystem::path(TESSARO_TEST_SOURCE_DIR) /
                                   "platform/histories/damaged-past-its-header.sqlite3",
                               file);
    // Taken before the history opens the copy, so a write during opening, querying or closing
    // would show in the comparison at the end.
    const std::string before = Bytes(file);
    LogCapture log;
    {
        MatchHistory history(file);
        ASSERT_TRUE(history.IsAvailable()) << "the damage lies past what opening checks";
        (void)history.All();
        (void)history.StatsFor("Practice");
        // It was available after opening, so the queries turned it off. From then on Add returns
        // false and writes nothing.
        EXPECT_FALSE(history.IsAvailable());
        EXPECT_FALSE(history.Add(Row("Practice", 1, 100)));
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the history is off"));
    EXPECT_EQ(Bytes(file), before);
}

}  // namespace
}  // namespace platform
