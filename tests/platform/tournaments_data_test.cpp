/*
 * Checks that the tournament catalogue is read strictly and that its entries are put into the
 * right words for a player. The catalogue tests go through the engine's resources: GetFile gives
 * the shipped catalogue, or one the test has written, and a broken one yields null and a logged
 * error. The wording tests fill in a TournamentData by hand and need no engine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/resources/json_reader.h"
#include "platform/tournaments_data.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Walks the rules in order and gives the first with this key, or null, so a caller can tell a
// missing rule from one that is set to false. The pointer leads into the tournament's own rules
// and is good only while they live unchanged.
const RuleValue* Rule(const TournamentData& tournament, const std::string& key) {
    for (const auto& [name, value] : tournament.rules) {
        if (name == key) return &value;
    }
    return nullptr;
}

class TournamentsDataTest : public testing_support::EngineTest {
protected:
    // A resources folder of the test's own holding only this catalogue.
    void WriteCatalogue(const std::string& text) {
        const auto folder = Folder() / "resources";
        std::filesystem::create_directories(folder / "Data");
        // Opening the file empties it, so each case replaces the one before, and the temporary
        // stream closes here, with the text on disk before the engine restarts.
        std::ofstream(folder / "Data" / "Tournaments.json") << text;
        UseResources(folder);
        RestartEngine();
    }
};

TEST_F(TournamentsDataTest, TheShippedCatalogueHasPracticePointsAndCashWithTheirOwnRules) {
    // Set up before the load, so that errors logged while reading are counted.
    LogCapture log;
    const auto tournaments = TournamentsData::GetFile();
    ASSERT_NE(tournaments, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    ASSERT_GE(tournaments->data.size(), 3u);

    const TournamentData* practice = tournaments->Find("Practice");
    ASSERT_NE(practice, nullptr);
    EXPECT_FALSE(practice->isCash);
    EXPECT_EQ(practice->EntryText(), "Free");
    bool points = false;
    bool cash = false;
    std::set<std::string> summaries;
    for (const TournamentData& t : tournaments->data) {
        // A missing fee counts as 0, so a free tournament proves neither kind of entry.
        points = points || (!t.isCash && t.pointsEntryFee.value_or(0) > 0);
        cash = cash || (t.isCash && t.cashEntryFee.value_or(0.0f) > 0.0f);
        // What the game plays by must agree with the lobby's flag.
        const RuleValue* isCash = Rule(t, "isCash");
        // Stricter than the loader, which accepts a tournament without this rule when it is not
        // played for cash, as the smallest good catalogue in the next test shows.
        ASSERT_NE(isCash, nullptr) << t.name;
        EXPECT_EQ(isCash->Text(), t.isCash ? "True" : "False") << t.name;
        summaries.insert(t.RulesSummary());
    }
    EXPECT_TRUE(points) << "a tournament entered with points";
    EXPECT_TRUE(cash) << "a tournament played for cash";
    // The set drops repeats, so the sizes agree only if no two summaries are alike. The summary
    // leaves some rules out, such as score_hit_enemy, so two tournaments differing only in those
    // would fail here.
    EXPECT_EQ(summaries.size(), tournaments->data.size()) << "every tournament plays differently";
    EXPECT_EQ(tournaments->Find("Nobody's Cup"), nullptr);
}

TEST_F(TournamentsDataTest, BrokenCataloguesAreRefusedNamingTheFileAndTheField) {
    // Valid by itself. It serves as the good neighbour in the cases about several tournaments, and
    // alone as the catalogue that must load at the end.
    const std::string practice = R"({"name": "Practice", "isCash": false, "rules": {}})";
    // Joins text without parsing it, so it can wrap a broken entry, or several entries separated
    // by commas.
    const auto one = [](const std::string& tournament) {
        return R"({"tournaments": [)" + tournament + "]}";
    };
    // A case should break one rule and keep the others, or another complaint could come first. For
    // a field of 2, paid [1, 1, 0] adds up to exactly the 2 entries and never rises, so only the
    // number of places is wrong; for a field of 4, [1, 2] adds up to 3, within the entries, so
    // only the order is wrong, while [3, 2] falls as it should but adds up to 5. The last case has
    // Practice and B to E, five tournaments against a limit of four.
    const struct {
        std::string json;
        std::string complaint;
    } cases[] = {
        {"{\"tournaments\": [", "Data/Tournaments.json: is not valid JSON"},
        {"{\"tournaments\": " + std::string(70000, '[') + std::string(70000, ']') + "}",
         "Data/Tournaments.json: nests deeper than 64 levels"},
        {R"({"tournaments": []})", "Data/Tournaments.json: tournaments is empty"},
        {R"({"list": []})", "Data/Tournaments.json: tournaments is missing"},
        {one(R"({"isCash": false, "rules": {}})"),
         "Data/Tournaments.json: tournaments[0].name is missing"},
        {one(R"({"name": "", "isCash": false, "rules": {}})"), "tournaments[0].name is empty"},
        {one(R"({"name": "A", "rules": {}})"), "tournaments[0].isCash is missing"},
        {one(R"({"name": "A", "isCash": "yes", "rules": {}})"),
         "tournaments[0].isCash is \"yes\", not true or false"},
        {one(R"({"name": "A", "isCash": false})"), "tournaments[0].rules is missing"},
        {one(R"({"name": "A", "isCash": false, "rules": [1]})"),
         "tournaments[0].rules is not an object"},
        {one(R"({"name": "A", "isCash": false, "rules": {"speed": 3}})"),
         "tournaments[0].rules.speed is not a rule the game knows"},
        {one(R"({"name": "A", "isCash": false, "rules": {"lives": "many"}})"),
         "tournaments[0].rules.lives is \"many\", not a whole number from 1"},
        {one(R"({"name": "A", "isCash": false, "rules": {"time": 0}})"),
         "tournaments[0].rules.time is 0"},
        {one(R"({"name": "A", "isCash": false, "rules": {"score_hit_enemy": 2.5}})"),
         "tournaments[0].rules.score_hit_enemy is 2.5"},
        {one(R"({"name": "A", "isCash": false, "rules": {"isCash": true}})"),
         "tournaments[0].rules.isCash is true but the tournament's isCash is false"},
        {one(R"({"name": "A", "isCash": true, "cashEntryFee": 1, "rules": {}})"),
         "tournaments[0].rules.isCash is missing"},
        {one(R"({"name": "A", "isCash": false, "cashEntryFee": 1, "rules": {}})"),
         "tournaments[0].cashEntryFee is set on a tournament that is not played for cash"},
        {one(R"({"name": "A", "isCash": true, "cashEntryFee": -1, "rules": {"isCash": true}})"),
         "tournaments[0].cashEntryFee is below 0"},
        {one(R"({"name": "A", "isCash": false, "pointsEntryFee": 1.5, "rules": {}})"),
         "tournaments[0].pointsEntryFee is 1.5, not a whole number"},
        {one(R"({"name": "A", "isCash": false, "pointsEntryFee": -5, "rules": {}})"),
         "tournaments[0].pointsEntryFee is below 0"},
        {one(R"({"name": "A", "isCash": false, "rules": {}, "prizes": {"paid": [1]}})"),
         "tournaments[0].prizes.field is missing"},
        {one(R"({"name": "A", "isCash": false, "rules": {}, "prizes": {"field": 1, "paid": [1]}})"),
         "tournaments[0].prizes.field is 1, not from 2 to 10000 players"},
        {one(R"({"name": "A", "isCash": false, "rules": {}, "prizes": {"field": 4, "paid": []}})"),
         "tournaments[0].prizes.paid is empty"},
        {one(R"({"name": "A", "isCash": false, "rules": {}, "prizes": {"field": 4, "paid": [-1]}})"),
         "tournaments[0].prizes.paid[0] is -1, not a number of entry fees"},
        {one(R"({"name": "A", "isCash": false, "rules": {}, "prizes": {"field": 4, "paid": [1, 2]}})"),
         "tournaments[0].prizes.paid pays place 2 more than place 1"},
        {one(R"({"name": "A", "isCash": false, "rules": {}, "prizes": {"field": 2, "paid": [1, 1, 0]}})"),
         "tournaments[0].prizes.paid pays more places than the field has players"},
        {one(R"({"name": "A", "isCash": false, "rules": {}, "prizes": {"field": 4, "paid": [3, 2]}})"),
         "tournaments[0].prizes.paid pays more than the field's entries (4) in all"},
        {one(practice + "," + practice),
         "tournaments[1].name \"Practice\" is used by an earlier tournament"},
        {one(practice +
             ",{\"name\": \"B\", \"isCash\": false, \"rules\": {}},{\"name\": \"C\", \"isCash\": "
             "false, "
             "\"rules\": {}},{\"name\": \"D\", \"isCash\": false, \"rules\": {}},{\"name\": \"E\", "
             "\"isCash\": false, \"rules\": {}}"),
         "tournaments has 5 entries; the lobby shows 4 at most"},
    };
    for (const auto& c : cases) {
        WriteCatalogue(c.json);
        // A new capture for each case, so a complaint logged for an earlier catalogue cannot
        // satisfy this one.
        LogCapture log;
        EXPECT_EQ(TournamentsData::GetFile(), nullptr) << c.json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.complaint))
            << c.json << "\nwanted: " << c.complaint;
    }

    // Written the same way as the refused ones, so their refusal comes from their content and not
    // from how the test sets up its folder. The rules must be present but may be empty.
    WriteCatalogue(one(practice));
    const auto fine = TournamentsData::GetFile();
    ASSERT_NE(fine, nullptr) << "the smallest good catalogue";
    EXPECT_TRUE(fine->data[0].rules.empty());
}

// A prize table in the entry's money: dollars, points, or times the entry when it is free.
TEST(TournamentDataTest, PrizesAreSaidInTheEntrysMoney) {
    // Paid values are multiples of the entry fee. With a fee of 2.5, the factors 4, 2.5 and 1.5
    // give $10.00, $6.25 and $3.75; with 100 points, 3 and 1 give 300 and 100. With no fee there
    // is nothing to multiply, so the factor itself is shown, and with no prize table the text is
    // empty.
    const struct {
        std::optional<float> cash;
        std::optional<std::int32_t> points;
        std::optional<PrizeTable> prizes;
        const char* text;
    } cases[] = {
        {2.5f, std::nullopt, PrizeTable{10, {4.0f, 2.5f, 1.5f}},
         "Prizes $10.00 \u00b7 $6.25 \u00b7 $3.75"},
        {std::nullopt, 100, PrizeTable{5, {3.0f, 1.0f}}, "Prizes 300 \u00b7 100 points"},
        {std::nullopt, std::nullopt, PrizeTable{2, {1.5f}}, "Prizes 1.5\u00d7 the entry"},
        {2.5f, std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        TournamentData t;
        t.isCash = c.cash.has_value();
        t.cashEntryFee = c.cash;
        t.pointsEntryFee = c.points;
        t.prizes = c.prizes;
        EXPECT_EQ(t.PrizesText(), c.text);
    }
}

TEST(TournamentDataTest, SummaryAndEntrySayWhatAPlayerNeeds) {
    // Time is in seconds: 120 reads 2:00 and 90 reads 1:30, and a number given as text, "75", is
    // taken too. The parts keep the order time, lives, moves whatever order the rules come in, as
    // the second case shows. A count of one takes the singular, and when none of the three is set
    // the summary falls back to "Standard rules".
    const struct {
        MatchRules rules;
        const char* summary;
    } rules[] = {
        {{{"time", 120}, {"lives", 5}, {"moves", 50}, {"isCash", false}},
         "2:00 · 5 lives · 50 knives"},
        {{{"moves", 1}, {"lives", 1}, {"time", 90}}, "1:30 · 1 life · 1 knife"},
        {{{"time", "75"}}, "1:15"},
        {{{"score_hit_enemy", 150}}, "Standard rules"},
        {{}, "Standard rules"},
    };
    for (const auto& c : rules) {
        TournamentData t;
        t.rules = c.rules;
        EXPECT_EQ(t.RulesSummary(), c.summary);
    }

    // A fee of 0 reads the same as no fee. When both fees are set the cash one is shown, so 1.0
    // with 50 points gives "$1.00".
    const struct {
        std::optional<float> cash;
        std::optional<std::int32_t> points;
        const char* entry;
    } entries[] = {
        {std::nullopt, std::nullopt, "Free"},
        {std::nullopt, 0, "Free"},
        {0.0f, std::nullopt, "Free"},
        {std::nullopt, 1, "1 point"},
        {std::nullopt, 100, "100 points"},
        {2.5f, std::nullopt, "$2.50"},
        {1.0f, 50, "$1.00"},
    };
    for (const auto& c : entries) {
        TournamentData t;
        t.cashEntryFee = c.cash;
        t.pointsEntryFee = c.points;
        EXPECT_EQ(t.EntryText(), c.entry);
    }
}

}  // namespace
}  // namespace platform
