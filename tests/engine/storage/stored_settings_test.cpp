/*
 * Exercises StoredSettings against real files in a temporary folder and judges it by three things:
 * the bytes on disk, the values read back and the lines logged. Most tests change a store inside
 * an inner scope, so that its destructor has saved before another store loads the same path. Put
 * writes a variant value through the matching setter, and Holds checks it again after the reload.
 * A log capture has to exist before the store it watches, because loading already logs. Damaged
 * files are written raw, and their copies are then looked for under numbered names.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/saved_files.h"
#include "engine/storage/stored_settings.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

using Value = StoredSettings::Value;

// The two ends of what an "int" entry can hold; the unreadable cases below go one past each of
// them, 2147483648 and -2147483649.
constexpr auto IntMin = std::numeric_limits<std::int32_t>::min();
constexpr auto IntMax = std::numeric_limits<std::int32_t>::max();
// The first line of a settings file, without its newline. Its length is therefore also the index
// of that newline, which the truncation test relies on.
const std::string Header = R"({"format":"tessaro-settings","version":1})";

// Gives two values the same text only when their type and exact content match. Floats are shown by
// their bits, because == would call 0.0f and -0.0f equal and a NaN unequal to itself. For example,
// 0.75f becomes "float bits 1061158912".
std::string Describe(const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return "int " + std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        return "float bits " + std::to_string(std::bit_cast<std::uint32_t>(*f));
    }
    return "text \"" + std::get<std::string>(value) + "\"";
}

// Checks type and value as the store holds them, then through the getter of
// that type, which must ignore its default.
testing::AssertionResult Holds(const StoredSettings& store, const std::string& key,
                               const Value& expected) {
    // A local copy, so the iterator and the reference taken from it stay valid to the end of the
    // function.
    const StoredSettings::Entries all = store.All();
    const auto found = all.find(key);
    if (found == all.end()) return testing::AssertionFailure() << "no key \"" << key << "\"";
    const Value& actual = found->second;
    // Stays false unless one of the three types below matches and its getter agrees. Each getter
    // is asked twice with different defaults: one that fell back would answer 1 and then 2, while
    // one that found the value answers the same both times.
    bool getterAgrees = false;
    if (std::holds_alternative<std::int32_t>(actual))
        getterAgrees = store.GetInt(key, 1) == store.GetInt(key, 2);
    if (std::holds_alternative<float>(actual)) {
        // Compared as bits, since a stored NaN would never equal itself.
        getterAgrees = std::bit_cast<std::uint32_t>(store.GetFloat(key, 1.0f)) ==
                       std::bit_cast<std::uint32_t>(store.GetFloat(key, 2.0f));
    }
    if (std::holds_alternative<std::string>(actual))
        getterAgrees = store.GetString(key, "a") == store.GetString(key, "b");
    if (!getterAgrees)
        return testing::AssertionFailure() << "\"" << key << "\" does not read as its own type";
    if (actual.index() == expected.index() && Describe(actual) == Describe(expected)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "\"" << key << "\" holds " << Describe(actual) << ", expected " << Describe(expected);
}

// Exactly one of the three conditions holds for a value, so exactly one setter runs and the stored
// type follows the variant's.
void Put(StoredSettings& store, const std::string& key, const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

class StoredSettingsTest : public testing::Test {
    testing_support::TempFolder folder_;  // first: file_ is made from it

protected:
    // Under a folder that does not exist yet: every first Save must create it.
    const fs::path file_ = folder_.Path() / "user" / "settings.jsonl";

    // Creates the folder first, as tests call this before any store has saved. The stream is a
    // temporary that closes at the end of the statement, so the bytes are in the file before a
    // store opens it. Binary mode keeps damaged bytes and newlines as given.
    static void WriteRaw(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // A missing file reads as an empty string, so tests that care about the difference ask
    // fs::exists.
    static std::string ReadRaw(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Ends every line with a newline, the last one included, as the store writes them.
    // Lines({Header}) is thus the whole file of a store without entries.
    static std::string Lines(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& line : lines) out += line + "\n";
        return out;
    }
    // Copies stand beside the settings file and count from 1: settings.jsonl.damaged-1, then
    // settings.jsonl.damaged-2.
    fs::path Damaged(int n) const { return file_.string() + ".damaged-" + std::to_string(n); }
};

// A round trip through the disk: one store writes all the values, a second one reads them, and
// both type and bits must come back.
TEST_F(StoredSettingsTest, EveryTypeSurvivesANewStoreExactly) {
    // The values are the ones a text format loses most easily. A third written with six digits,
    // 0.333333, would parse to a different float; JSON has no number for infinity or NaN; and
    // quotes, newlines, control characters and the empty key test the escaping.
    const std::vector<std::pair<std::string, Value>> entries = {
        {"HighScore", 1200},
        {"negative", -7},
        {"int min", IntMin},
        {"int max", IntMax},
        {"SoundVolume", 0.75f},
        {"a third", 1.0f / 3.0f},
        {"tenth", 0.1f},
        {"smallest float", std::numeric_limits<float>::denorm_min()},
        {"largest float", std::numeric_limits<float>::max()},
        {"lowest float", std::numeric_limits<float>::lowest()},
        {"negative zero", -0.0f},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"not a number", std::numeric_limits<float>::quiet_NaN()},
        {"last date launch", "2026-12-22"s},
        {"empty text", ""s},
        {"say \"hi\" \\ to {all}", "quotes \" and \\ inside"s},
        {"line\nbreak", "two\nlines\r\tand a \x01 control"s},
        {"ключ ✓ 🎯", "ünïcödé 日本語 🎯"s},
        {"", "the empty key"s},
        {"long", std::string(5000, 'x')},
    };
    {
        StoredSettings store(file_);
        for (const auto& [key, value] : entries) Put(store, key, value);
        // Setters change memory only: until Save not even the folder is there.
        EXPECT_FALSE(fs::exists(file_.parent_path()));
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    // Started before the load, so that a complaint about any of the lines would be caught by the
    // final check.
    LogCapture log;
    const StoredSettings reloaded(file_);
    // With the loop below, equal sizes prove that nothing was added either, for instance a key
    // with a line break read as two.
    EXPECT_EQ(reloaded.Size(), entries.size());
    for (const auto& [key, value] : entries) EXPECT_TRUE(Holds(reloaded, key, value));
    EXPECT_EQ(log.Lines().size(), 0u);
}

// Pins the format byte for byte. The keys are set in the reverse of the order expected in the
// file, so the order of the calls cannot pass for sorting. Capitals come first because keys are
// compared by byte: "S" is 0x53 and "l" is 0x6C.
TEST_F(StoredSettingsTest, FileIsAHeaderThenOneEntryPerLineInKeyOrder) {
    {
        StoredSettings store(file_);
        store.SetString("last date launch", "2026-12-22");
        store.SetFloat("SoundVolume", 0.75f);
        store.SetInt("HighScore", 1200);
    }
    EXPECT_EQ(ReadRaw(file_), Lines({Header, R"({"key":"HighScore","int":1200})",
                                     R"({"key":"SoundVolume","float":0.75})",
                                     R"({"key":"last date launch","text":"2026-12-22"})"}));
}

// Reading with the getter of another type must give the caller's default, with no conversion: the
// int 7 is not 7.0f to GetFloat.
TEST_F(StoredSettingsTest, MissingKeysAndOtherTypesReadAsTheDefault) {
    {
        StoredSettings store(file_);
        store.SetInt("i", 7);
        store.SetFloat("f", 0.5f);
        store.SetString("s", "text");
        store.SetInt("retyped", 1);
        // A key has one slot whatever its type, so the text replaces the int instead of standing
        // beside it.
        store.SetString("retyped", "now a text");
        // Without a default argument the getters fall back to zero or the empty text.
        EXPECT_EQ(store.GetInt("missing"), 0);
        EXPECT_EQ(store.GetFloat("missing"), 0.0f);
        EXPECT_EQ(store.GetString("missing"), "");
    }
    // What each getter must return for a key when given the defaults 42, -1.5f and "default". A
    // row shows its own value in at most one column.
    struct Row {
        const char* key;
        std::int32_t asInt;
        float asFloat;
        const char* asText;
        bool has;
    };
    const Row rows[] = {
        {"i", 7, -1.5f, "default", true},         {"f", 42, 0.5f, "default", true},
        {"s", 42, -1.5f, "text", true},           {"retyped", 42, -1.5f, "now a text", true},
        {"missing", 42, -1.5f, "default", false},
    };
    const StoredSettings store(file_);
    // The keys are i, f, s and retyped. The first store was asked for "missing" before it saved,
    // so a getter that inserted its default would make this five.
    EXPECT_EQ(store.Size(), 4u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(store.GetInt(row.key, 42), row.asInt);
        EXPECT_EQ(store.GetFloat(row.key, -1.5f), row.asFloat);
        EXPECT_EQ(store.GetString(row.key, "default"), row.asText);
        EXPECT_EQ(store.HasKey(row.key), row.has);
    }
}

// Three stores take turns on one file, each starting from what the one before it left.
TEST_F(StoredSettingsTest, DeletionsPersistAndNoOpChangesDoNotDirty) {
    {
        StoredSettings store(file_);
        store.SetInt("a", 1);
        store.SetFloat("b", 2.0f);
        store.SetString("c", "3");
    }  // saved by the destructor
    {
        StoredSettings store(file_);
        ASSERT_EQ(store.Size(), 3u);
        // Setting a key to the value it already has and deleting a key that is absent both leave
        // the store unchanged, so there must be nothing to save.
        store.SetInt("a", 1);
        store.SetFloat("b", 2.0f);
        store.DeleteKey("not there");
        EXPECT_FALSE(store.HasUnsavedChanges());
        store.DeleteKey("b");
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_TRUE(store.Save());
    }
    {
        StoredSettings store(file_);
        EXPECT_EQ(store.Size(), 2u);
        EXPECT_TRUE(Holds(store, "a", 1));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(Holds(store, "c", "3"s));
        // Deleting the last entries must still rewrite the file, leaving the header alone. If an
        // empty store skipped the write, "a" and "c" would return at the next load.
        store.DeleteKey("a");
        store.DeleteKey("c");
        EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(ReadRaw(file_), Lines({Header}));
    EXPECT_EQ(StoredSettings(file_).Size(), 0u);
}

// Loads every prefix of a valid file, as a write broken off at that byte would leave it. Entries
// whose text is whole must be kept, and an error is logged exactly when the cut falls inside a
// line.
TEST_F(StoredSettingsTest, FileCutAnywhereKeepsEveryCompleteEntry) {
    // The keys are in file order, so entries[i] is also the i-th entry line; the checks below
    // index both lists alike.
    const std::vector<std::pair<std::string, Value>> entries = {
        {"a", 12345}, {"b", 0.25f}, {"c", "some text"s}, {"d", -1}, {"e", 1e-7f}};
    {
        StoredSettings store(file_);
        for (const auto& [key, value] : entries) Put(store, key, value);
    }
    const std::string whole = ReadRaw(file_);
    // Where each entry line ends, and every cut that leaves no partial line.
    std::vector<std::size_t> entryEnds;
    // Cutting at 0 leaves an empty file, which counts as having no partial line.
    std::set<std::size_t> cleanCuts = {0};
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i] != '\n') continue;
        // The header's newline sits at index Header.size(), here 41, so only later newlines end an
        // entry. The first entry is 23 characters long, from 42 to 64, and its newline is at 65.
        if (i > Header.size()) entryEnds.push_back(i);
        // A line is whole without its newline too. For the first entry, cuts at 65 and 66 are both
        // clean, while a cut at 64 loses the closing brace.
        cleanCuts.insert(i);
        cleanCuts.insert(i + 1);
    }
    // Must hold before the loop, which uses indexes of entryEnds to reach into entries.
    ASSERT_EQ(entryEnds.size(), entries.size());

    // Runs up to and including the full size, so the undamaged file is one of the cases.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        const std::string truncated = whole.substr(0, cut);
        WriteRaw(file_, truncated);
        // A new capture for each cut, so an error from an earlier cut cannot satisfy this one.
        LogCapture log;
        {
            const StoredSettings store(file_);
            // Counts the entries whose last character is before the cut. It is 0 for any cut
            // inside the header, where the store must come up empty.
            std::size_t complete = 0;
            while (complete < entryEnds.size() && entryEnds[complete] <= cut) ++complete;
            EXPECT_EQ(store.Size(), complete);
            for (std::size_t i = 0; i < complete; ++i) {
                EXPECT_TRUE(Holds(store, entries[i].first, entries[i].second));
            }
        }
        const bool partialLine = !cleanCuts.contains(cut);
        // Checks both directions: a partial line must be reported, and a clean cut must not be.
        EXPECT_EQ(log.Contains(LogLevel::Error, file_.string()), partialLine);
        EXPECT_EQ(ReadRaw(file_), truncated);  // reading alone never writes
    }
}

// Each case spoils one line, or the header, around two good entries. Both must load, the error
// must name the place, and the first save must leave the original bytes in a damaged copy.
TEST_F(StoredSettingsTest, UnreadableLinesAreSkippedLoggedAndKeptAside) {
    const std::string good1 = R"({"key":"good1","int":1})";
    const std::string good2 = R"({"key":"good2","text":"two"})";
    // The lines are written as given, and the text in logged has to appear in an error message.
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        const char* logged;
    };
    // The garbage row is a std::string literal because it contains a zero byte, which would end a
    // plain one. The float 1e39 lies beyond the largest float, about 3.4e38. A second entry for
    // good1 is refused, so the first value, 1, stays and 99 is dropped. With a wrong or absent
    // header the entries are still read.
    const std::vector<Case> cases = {
        {"garbage bytes", {Header, good1, "\xff\xfe\0\x01{\"key\":"s, good2}, "line 3"},
        {"not an object", {Header, good1, "[1,2,3]", good2}, "line 3"},
        {"no key", {Header, good1, R"({"int":5})", good2}, "line 3"},
        {"key not a text", {Header, good1, R"({"key":7,"int":5})", good2}, "line 3"},
        {"no value", {Header, good1, R"({"key":"bad"})", good2}, "line 3"},
        {"two values", {Header, good1, R"({"key":"bad","int":1,"text":"x"})", good2}, "line 3"},
        {"int above range", {Header, good1, R"({"key":"bad","int":2147483648})", good2}, "line 3"},
        {"int below range", {Header, good1, R"({"key":"bad","int":-2147483649})", good2}, "line 3"},
        {"int beyond 64 bits",
         {Header, good1, R"({"key":"bad","int":99999999999999999999999})", good2},
         "line 3"},
        {"int with a fraction", {Header, good1, R"({"key":"bad","int":1.5})", good2}, "line 3"},
        {"int as a text", {Header, good1, R"({"key":"bad","int":"5"})", good2}, "line 3"},
        {"float beyond range", {Header, good1, R"({"key":"bad","float":1e39})", good2}, "line 3"},
        {"float as a bool", {Header, good1, R"({"key":"bad","float":true})", good2}, "line 3"},
        {"text as a number", {Header, good1, R"({"key":"bad","text":5})", good2}, "line 3"},
        {"second entry of a key", {Header, good1, R"({"key":"good1","int":99})", good2}, "line 3"},
        {"other format", {R"({"format":"other","version":1})", good1, good2}, "line 1"},
        {"newer version", {R"({"format":"tessaro-settings","version":2})", good1, good2}, "line 1"},
        {"no header", {good1, good2}, "header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the copy made by the previous case, so that this one gets number 1 again.
        fs::remove(Damaged(1));
        const std::string original = Lines(c.lines);
        WriteRaw(file_, original);
        LogCapture log;
        StoredSettings store(file_);
        EXPECT_EQ(store.Size(), 2u);
        EXPECT_TRUE(Holds(store, "good1", 1));
        EXPECT_TRUE(Holds(store, "good2", "two"s));
        EXPECT_FALSE(store.HasKey("bad"));
        const auto errors = log.Find(LogLevel::Error, c.logged);
        // Has to stop the test on failure, because front() of an empty list is undefined.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().message.find(file_.string()), std::string::npos);
        EXPECT_EQ(errors.front().module, "storage");

        // Save writes only when something has changed, and it is the write that sets the damaged
        // file aside.
        store.SetInt("new", 3);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadRaw(Damaged(1)), original);
    }
}

// Follows one file through damage, repair and a second damage, to show when a copy is made and
// which number it gets.
TEST_F(StoredSettingsTest, EachDamageIsCopiedAsideOnceUnderANewName) {
    {
        StoredSettings store(file_);
        for (int i = 0; i < 5; ++i) store.SetInt("key " + std::to_string(i), i * 10);
    }
    std::string firstDamage = ReadRaw(file_);
    const std::size_t line3 = firstDamage.find("{\"key\":\"key 1\"");
    // Replaces up to the newline but not the newline itself, so the entries after it keep their
    // own lines.
    firstDamage.replace(line3, firstDamage.find('\n', line3) - line3, "\x93\xff garbage \0 {{"s);
    WriteRaw(file_, firstDamage);

    {  // no change, no write: the damaged file stays as it is
        LogCapture log;
        const StoredSettings untouched(file_);
    }
    EXPECT_EQ(ReadRaw(file_), firstDamage);
    EXPECT_FALSE(fs::exists(Damaged(1)));

    {
        LogCapture log;
        StoredSettings store(file_);
        // Only the overwritten entry is lost, leaving four of the five.
        EXPECT_EQ(store.Size(), 4u);
        EXPECT_FALSE(store.HasKey("key 1"));
        EXPECT_TRUE(Holds(store, "key 4", 40));
        EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string() + " line 3"));
        store.SetInt("after", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadRaw(Damaged(1)), firstDamage);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, Damaged(1).string()));
        // After the first save the file is the store's own sound output, so a further save has
        // nothing to set aside.
        store.SetInt("after", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(fs::exists(Damaged(2)));
    }
    {
        LogCapture log;
        const StoredSettings repaired(file_);
        // The four survivors and "after".
        EXPECT_EQ(repaired.Size(), 5u);
        EXPECT_TRUE(Holds(repaired, "after", 2));
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }

    // A new kind of damage in the repaired file: a last line broken off in the middle of its key.
    const std::string secondDamage = ReadRaw(file_) + "{\"key\":\"cut";
    WriteRaw(file_, secondDamage);
    {
        LogCapture log;
        StoredSettings store(file_);
        store.SetInt("after", 3);
        ASSERT_TRUE(store.Save());
    }
    // The earlier copy is not written over; the second damage takes the next number.
    EXPECT_EQ(ReadRaw(Damaged(1)), firstDamage);
    EXPECT_EQ(ReadRaw(Damaged(2)), secondDamage);
}

// The game asks for "HighScore" as an integer: a file holding it as a float
// or a text is told of, and kept aside before the game's own value replaces it.
TEST_F(StoredSettingsTest, AKeyOfAnotherKindIsReportedAndTheFileCopiedAsideBeforeItIsWrittenOver) {
    // Each row pairs the stored entry with the part of the warning that quotes the value held and
    // the type asked for.
    const struct {
        const char* line;
        const char* said;
    } cases[] = {
        {R"({"key":"HighScore","float":5.5})", "holds a float (5.5), not an integer"},
        {R"({"key":"HighScore","text":"lots"})", "holds a text (\"lots\"), not an integer"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Also clears the copy left by the previous case, so the numbering starts at 1 again.
        fs::remove_all(file_.parent_path());
        const std::string original = Lines({Header, c.line, R"({"key":"Other","int":2})"});
        WriteRaw(file_, original);
        LogCapture log;
        {
            StoredSettings store(file_);
            // The default comes back because the kinds differ. Asking twice shows that a repeated
            // read does not repeat the warning.
            EXPECT_EQ(store.GetInt("HighScore", 0), 0);
            EXPECT_EQ(store.GetInt("HighScore", 0), 0);
            EXPECT_EQ(log.Find(LogLevel::Warning, c.said).size(), 1u) << "once a key";
            EXPECT_FALSE(fs::exists(Damaged(1))) << "nothing is lost by reading";
            // This is the step that would lose the old float or text, so its save must copy the
            // file first.
            store.SetInt("HighScore", 900);
            ASSERT_TRUE(store.Save());
        }
        EXPECT_EQ(ReadRaw(Damaged(1)), original);
        const StoredSettings reread(file_);
        EXPECT_TRUE(Holds(reread, "HighScore", 900));
        EXPECT_TRUE(Holds(reread, "Other", 2));
    }
}

// A file far bigger than any the game writes is not read (seconds and
// hundreds of megabytes for a 100 MB one); it is moved aside whole.
TEST_F(StoredSettingsTest, AFileTooBigToBeTheGamesIsNotReadAndIsMovedAside) {
    // Every line added is a valid entry with a key of its own, since the size in the key grows
    // each time: the first is "filler 42", after 41 header characters and a newline. Only the size
    // can be the reason to refuse the file.
    std::string big = Header + "\n";
    while (big.size() <= 1024 * 1024)
        big += R"({"key":"filler )" + std::to_string(big.size()) +
               R"(","int":1})"
               "\n";
    WriteRaw(file_, big);
    LogCapture log;
    {
        StoredSettings store(file_);
        // Empty although each line could have been read, which shows that the file was refused as
        // a whole.
        EXPECT_EQ(store.Size(), 0u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "more than a settings file may"));
        store.SetInt("HighScore", 3);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(ReadRaw(Damaged(1)), big);
    const StoredSettings reread(file_);
    EXPECT_EQ(reread.Size(), 1u);
    EXPECT_TRUE(Holds(reread, "HighScore", 3));
}

TEST_F(StoredSettingsTest, LeftoverTemporaryFileIsRemovedOnLoad) {
    const fs::path temporary = file_.string() + ".tmp";
    // Each process writes through a temporary of its own.
    const fs::path another = file_.string() + ".31337.tmp";
    // What stands between the file name and ".tmp" here is not a number, so it is not taken for a
    // store's temporary.
    const fs::path unrelated = file_.string() + ".notes.tmp";
    // Cut off before the value, as an interrupted write would leave it.
    WriteRaw(temporary, Header + "\n{\"key\":\"only in the unfinished write\",\"int\":");
    WriteRaw(another, Header + "\n{\"key\":\"another unfinished write\",\"int\":");
    WriteRaw(unrelated, "kept");
    {
        // The clean-up happens on load even when the settings file itself does not exist, and
        // nothing is recovered from the temporaries.
        const StoredSettings store(file_);
        EXPECT_FALSE(fs::exists(temporary));
        EXPECT_FALSE(fs::exists(another));
        EXPECT_TRUE(fs::exists(unrelated));
        EXPECT_EQ(store.Size(), 0u);
    }
    WriteRaw(file_, Lines({Header, R"({"key":"kept","int":5})"}));
    // This temporary is complete and holds a different value, 6, yet it must be dropped: only the
    // settings file counts, so 5 is read.
    WriteRaw(temporary, Lines({Header, R"({"key":"kept","int":6})"}));
    LogCapture log;
    const StoredSettings store(file_);
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(store.Size(), 1u);
    EXPECT_TRUE(Holds(store, "kept", 5));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(StoredSettingsTest, FlushIfDueWritesOnlyOnceTheIntervalHasPassed) {
    // FlushIfDue is given a running time, not the time since the last call. A write at 1 interval
    // makes the next one due at 2, so 1.9 is still too early.
    constexpr double interval = StoredSettings::FlushInterval;
    // Opens a second store on the path to see what is on disk, not what the first store holds in
    // memory; -1 would mean that "a" was never written.
    const auto storedA = [&] { return StoredSettings(file_).GetInt("a", -1); };
    StoredSettings store(file_);
    // The later steps go back to smaller times, so this call must not count as a write, or the one
    // at 1 interval would not be due.
    store.FlushIfDue(interval * 3);  // nothing changed: nothing to write
    EXPECT_FALSE(fs::exists(file_));

    store.SetInt("a", 1);
    store.FlushIfDue(interval * 0.5);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_FALSE(fs::exists(file_));
    store.FlushIfDue(interval);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(storedA(), 1);

    store.SetInt("a", 2);
    store.FlushIfDue(interval * 1.9);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(storedA(), 1);
    store.FlushIfDue(interval * 2);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(storedA(), 2);
}

TEST_F(StoredSettingsTest, ASaveThatLandsIsCountedAsASavedFileAndAFailedOneIsNot) {
    StoredSettings store(file_);
    store.SetInt("a", 1);
    // The counter is shared by the whole process, so only the difference from here on means
    // anything.
    const std::uint64_t before = SavedFiles::WriteCount();
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SavedFiles::WriteCount(), before + 1);
    // Saving without changes succeeds but writes no file, hence the unchanged count.
    EXPECT_TRUE(store.Save()) << "nothing to save";
    EXPECT_EQ(SavedFiles::WriteCount(), before + 1);

    // Puts a regular file where the folder was, so that the folder can be neither used nor
    // created.
    fs::remove_all(file_.parent_path());
    WriteRaw(file_.parent_path(), "not a folder");
    store.SetInt("a", 2);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(SavedFiles::WriteCount(), before + 1);
    // The store still holds an unsaved change and saves as it is destroyed; the obstacle is
    // removed first so that this save can land.
    fs::remove(file_.parent_path());
}

// Blocks the write in two places, the folder and the temporary file, then lifts the block and
// expects the same store to save everything it kept.
TEST_F(StoredSettingsTest, FailedSaveReturnsFalseLogsAndKeepsTheValues) {
    // Lambdas without captures convert to these plain function pointers. They can call WriteRaw
    // and Lines because both are static.
    struct Case {
        const char* what;
        void (*block)(const fs::path& file);
        void (*unblock)(const fs::path& file);
    };
    const Case cases[] = {
        {"parent folder is a regular file",
         [](const fs::path& file) { WriteRaw(file.parent_path(), "not a folder"); },
         [](const fs::path& file) { fs::remove(file.parent_path()); }},
        {"temporary name taken by a folder",
         [](const fs::path& file) {
             WriteRaw(file, Lines({Header, R"({"key":"old","int":1})"}));
             // The process id makes this the very name the store would write through. The folder
             // inside keeps it from being empty, so a simple remove cannot clear it away.
             fs::create_directories(file.string() + "." + std::to_string(::getpid()) + ".tmp/full");
         },
         [](const fs::path& file) {
             fs::remove_all(file.string() + "." + std::to_string(::getpid()) + ".tmp");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file_.parent_path());
        c.block(file_);
        // False in the first case, where the parent is itself a file and nothing can exist below
        // it.
        const bool hadFile = fs::is_regular_file(file_);
        const std::string before = hadFile ? ReadRaw(file_) : "";

        LogCapture log;
        StoredSettings store(file_);
        store.SetInt("new", 5);
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string()));
        // Tried again at every flush: the same failure is told once.
        const std::size_t told = log.Count(LogLevel::Error);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.Count(LogLevel::Error), told);
        // The change stays pending, which is what lets a later save try again.
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_EQ(store.GetInt("new"), 5);
        if (hadFile) {
            EXPECT_EQ(ReadRaw(file_), before);
        }

        c.unblock(file_);
        EXPECT_TRUE(store.Save());
        const StoredSettings reloaded(file_);
        EXPECT_TRUE(Holds(reloaded, "new", 5));
        // In the second case "old" was loaded before the failed saves and must be written out
        // together with "new".
        EXPECT_EQ(reloaded.HasKey("old"), hadFile);
    }
}

TEST_F(StoredSettingsTest, FileThatCannotBeReadIsNeverWritten) {
    // Unreadable even for root; a rename would replace either of them.
    struct Case {
        const char* what;
        void (*make)(const fs::path& file);
    };
    // A folder at the path cannot be read as a file, and a link that leads to itself cannot be
    // resolved.
    const Case cases[] = {
        {"a folder in its place", [](const fs::path& file) { WriteRaw(file / "inside", "x"); }},
        {"a link to itself",
         [](const fs::path& file) {
             fs::create_directories(file.parent_path());
             // The target is relative, so it is looked up in the link's own folder and finds the
             // link again.
             fs::create_symlink(file.filename(), file);
         }},
    };
    // Records every path below the folder with its type. symlink_status does not follow links, so
    // the link to itself is listed as a link.
    const auto snapshot = [&] {
        std::set<std::pair<std::string, fs::file_type>> entries;
        for (const auto& entry : fs::recursive_directory_iterator(file_.parent_path())) {
            entries.emplace(entry.path().string(), entry.symlink_status().type());
        }
        return entries;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file_.parent_path());
        c.make(file_);
        const auto before = snapshot();
        LogCapture log;
        {
            StoredSettings store(file_);
            EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string()));
            // The store goes on working in memory even though nothing it holds can reach the disk.
            store.SetInt("a", 3);
            EXPECT_EQ(store.GetInt("a"), 3);
            store.FlushIfDue(100.0);
            // Drops the errors from loading and flushing, so the next check sees only what Save
            // logs.
            log.Clear();
            EXPECT_FALSE(store.Save());
            EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string()));
            EXPECT_TRUE(store.HasUnsavedChanges());
        }
        // Taken after the scope ends, so the destructor is covered as well. A temporary, a damaged
        // copy or a replaced entry would each change the set.
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(StoredSettingsTest, TextThatIsNotUtf8IsWarnedAndStillSaves) {
    LogCapture log;
    {
        StoredSettings store(file_);
        // The byte 0xFF cannot occur in UTF-8. The warning comes when the value is set and names
        // the key.
        store.SetString("name", "ok\xff");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "name"));
        EXPECT_TRUE(store.Save());
    }
    log.Clear();
    const StoredSettings store(file_);
    // The bad byte comes back as EF BF BD, the UTF-8 form of the replacement character U+FFFD, so
    // the value is readable but not identical.
    EXPECT_TRUE(Holds(store, "name", "ok\xEF\xBF\xBD"s));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
