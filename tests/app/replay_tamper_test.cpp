/*
 * Changes a recorded match in one way at a time, writes it to a file and checks the verdict and
 * the message that the verifier gives. The first test builds its table from a single recording, so
 * that each row differs from a replay that verifies by just its own change. In that table Error
 * goes with files refused for what they hold, and Mismatch with replays whose playing yields other
 * values than those recorded. The second test passes several files together and checks that the
 * worst verdict decides the exit code.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/replay/replay.h"
#include "recorded_match.h"
#include "replay/replay_verifier.h"
#include "support/serialize_replay.h"

namespace tessaro::app {
namespace {

using testing_support::ProgramRun;
using testing_support::TempFolder;
using Verdict = replay::ReplayVerifier::Verdict;

// Durations are whole numbers of ticks, which lets the rows set exact lengths such as 4 ms or a
// single tick without any rounding.
constexpr engine::Ticks Second = engine::TicksPerSecond;
constexpr engine::Ticks Milli = Second / 1000;

// A replay changed after the match, each way a cheat or an accident would,
// is refused with what gave it away; the untouched one verifies.
TEST(ReplayTamperTest, EveryChangeToAReplayIsRefusedWithItsMessage) {
    const TempFolder folder;
    // The match's own data goes into a subfolder, apart from the changed files that are written
    // directly into the temporary folder.
    const std::filesystem::path data = folder.Path() / "data";
    CommandLine options;
    options.matches = 2;  // the second match has no tutorial: taps throw from the start
    options.rules = platform::MatchRules{{"time", 12}};
    ProgramRun::Play(options, data);
    const auto replays = ProgramRun::Replays(data);
    ASSERT_EQ(replays.size(), 2u);
    const std::string bytes = testing_support::FileBytes(replays[1]);
    const engine::Replay original = *engine::ParseReplay(bytes).replay;
    // The messages expected below are built from this score, so they fit whatever the recorded
    // match reached.
    const std::int64_t score = original.header["claim"]["score"].get<std::int64_t>();

    // A throw in the middle of the match (a press after a quiet stretch: the
    // player's taps while a level is built are not throws), and a frame there.
    const std::size_t middle = original.frames.size() / 2;
    // Zero stands for not found, and the loop stops at the first hit. The search begins at half of
    // middle, a quarter of the way in: with 2000 frames, middle is 1000 and the search starts at
    // frame 500.
    std::size_t press = 0;
    std::size_t quiet = 0;
    for (std::size_t i = middle / 2; i < original.frames.size() && press == 0; ++i) {
        // Tested before quiet is updated, so quiet still counts the frames before this one. A
        // press qualifies only after at least five frames in a row without a press or a release.
        if (original.frames[i].input.pointerDown && quiet >= 5) press = i;
        quiet = original.frames[i].input.pointerDown || original.frames[i].input.pointerUp
                    ? 0
                    : quiet + 1;
    }
    // Makes sure that a press was found and that the frame before it exists, since one of the rows
    // moves the press there.
    ASSERT_GT(press, 1u);

    // The file's bytes come from a function, so each changed replay is built only when its turn
    // comes and the large ones are not all held at once. The message is a part that the verifier's
    // line has to contain, not the whole line.
    struct Tamper {
        const char* what;
        std::function<std::string()> bytes;
        Verdict verdict;
        std::string message;
    };
    // Turns a change into a function that makes the file's bytes. The change is captured by value
    // because the parameter is gone by the time the row runs; the recording is captured by
    // reference and has to outlive the table.
    const auto changed = [&original](const std::function<void(engine::Replay&)>& change) {
        return [&original, change] {
            // Each row works on its own copy, so changes never add up from row to row.
            engine::Replay r = original;
            change(r);
            return engine::SerializeReplay(r);
        };
    };
    const Tamper cases[] = {
        {"nothing", [&] { return bytes; }, Verdict::Ok, "ok " + std::to_string(score) + " "},
        {"the claimed score raised", changed([](engine::Replay& r) {
             // Only the claim changes and the frames stay as they were, so playing them still
             // gives the recorded score, and the message has to name both numbers.
             r.header["claim"]["score"] = r.header["claim"]["score"].get<int>() + 500;
         }),
         Verdict::Mismatch,
         "final score recorded " + std::to_string(score + 500) + ", replayed " +
             std::to_string(score)},
        {"the breakdown changed",
         changed([](engine::Replay& r) { r.header["claim"]["breakdown"]["LivesScore"] = 9999; }),
         Verdict::Mismatch, "LivesScore recorded 9999, replayed "},
        {"a tap one frame earlier", changed([press](engine::Replay& r) {
             // Copies the press to the frame before and then clears it in its own, so there is
             // still a single press, one frame early. Every frame remains well formed, which
             // leaves only the replayed match to show the difference.
             r.frames[press - 1].input = r.frames[press].input;
             r.frames[press].input.pointerDown = false;
         }),
         Verdict::Mismatch, "MISMATCH"},
        {"one frame a fast display's 4 ms",
         changed([middle](engine::Replay& r) { r.frames[middle].duration = 4 * Milli; }),
         Verdict::Mismatch, "MISMATCH"},
        {"one frame twice as long",
         changed([middle](engine::Replay& r) { r.frames[middle].duration *= 2; }), Verdict::Error,
         "lasts 33.333 ms, not whole milliseconds as a display's frames or a built-in player's"},
        {"a frame of no time",
         changed([middle](engine::Replay& r) { r.frames[middle].duration = 0; }), Verdict::Error,
         "lasts 0 ms, shorter than a display's frames (1 ms)"},
        {"a frame of one tick",
         changed([middle](engine::Replay& r) { r.frames[middle].duration = 1; }), Verdict::Error,
         "lasts 1 tick, shorter than a display's frames (1 ms)"},
        {"a frame of ten seconds",
         changed([middle](engine::Replay& r) { r.frames[middle].duration = 10 * Second; }),
         Verdict::Error, "lasts 10000 ms, longer than the engine runs a frame (333.333 ms)"},
        // The fixed step is a headless bot's, never a display's.
        {"a bot's replay said to be a person's",
         changed([](engine::Replay& r) { r.header.erase("bot"); }), Verdict::Error,
         "frame 1 lasts 16.667 ms, not whole milliseconds as a display's frames"},
        {"the platform's draws of a frame taken away", changed([](engine::Replay& r) {
             // Takes the count from the first frame that has any draws and then stops. The values
             // in r.shared stay, so the frame claims none while playing it makes one.
             for (auto& frame : r.frames) {
                 if (frame.sharedCount == 0) continue;
                 frame.sharedCount = 0;
                 break;
             }
         }),
         Verdict::Mismatch, "shared draws recorded 0, replayed 1"},
        {"a draw not a number", changed([](engine::Replay& r) { r.shared.at(0) = 0x7fc00000u; }),
         Verdict::Error, "frame 0 holds a shared draw of nan, outside [0, 1)"},
        {"a draw of 100", changed([](engine::Replay& r) { r.shared.at(0) = 0x42c80000u; }),
         Verdict::Error, "frame 0 holds a shared draw of 100, outside [0, 1)"},
        {"the pointer not a number", changed([press](engine::Replay& r) {
             // Put on the frame of the press, a frame whose pointer position is in use.
             r.frames[press].input.pointerPosition.x = std::nanf("");
         }),
         Verdict::Error, "holds the pointer at nan, "},
        {"a screen of no pixels", changed([press](engine::Replay& r) {
             for (std::size_t i = press; i < r.frames.size(); ++i) r.frames[i].screenWidth = 0;
         }),
         Verdict::Error, "holds a screen of 0 x "},
        {"a header's clock run backwards",
         changed([](engine::Replay& r) { r.header["clock"]["delta"] = -1; }), Verdict::Error,
         "the header's clock stands where no engine runs"},
        {"a header's float past a float's range",
         changed([](engine::Replay& r) { r.header["clock"]["input"]["x"] = 1e300; }),
         Verdict::Error, "the header's \"clock.input\" is missing or of the wrong kind"},
        {"a header that says more frames than the match has time for",
         changed([](engine::Replay& r) { r.header["frames"] = 1'000'000'000; }), Verdict::Error,
         "its header says 1,000,000,000 frames, more than a match of its rules holds (132,001)"},
        {"a journal of more frames than the match has time for", changed([](engine::Replay& r) {
             // Without the count in the header, the frames themselves have to be counted, so the
             // limit is met from the other side than in the row before. The claim goes as well,
             // since a journal is a match that never reached its end.
             r.header.erase("frames");
             r.header.erase("claim");
             engine::ReplayFrame more = r.frames.back();
             // One millisecond is the shortest length allowed to a display's frame, so the added
             // frames are not refused for being too short.
             more.duration = Milli;
             // The copies must not claim draws that r.shared does not hold.
             more.sharedCount = 0;
             // 140,000 is above the limit of 132,001 by itself, however many frames the recording
             // already had.
             for (int i = 0; i < 140'000; ++i) r.frames.push_back(more);
         }),
         Verdict::Error, "it holds more than 132,001 frames, more than a match of its rules holds"},
        {"every draw 0", changed([](engine::Replay& r) {
             // The draws are stored as the bits of floats, and all bits zero is 0.0. That lies
             // within [0, 1), so the range check lets it pass and only the comparison with the
             // replayed draw finds it.
             for (std::uint32_t& draw : r.shared) draw = 0;
         }),
         Verdict::Mismatch, "shared draw recorded 0, replayed 0."},
        {"the seed changed", changed([](engine::Replay& r) {
             // Another seed gives other draws, so the replay differs at a shared draw before any
             // score is compared. It is read as an unsigned 64-bit number so that large seeds keep
             // their value.
             r.header["seed"] = r.header["seed"].get<std::uint64_t>() + 1;
         }),
         Verdict::Mismatch, "shared draw recorded "},
        {"a clock read taken away", changed([middle](engine::Replay& r) {
             // Looks from the middle onwards for the first frame that read the clock and removes
             // just that reading. Frames without one are skipped, as resetting them would change
             // nothing.
             for (std::size_t i = middle; i < r.frames.size(); ++i) {
                 if (!r.frames[i].tickCount) continue;
                 r.frames[i].tickCount.reset();
                 break;
             }
         }),
         Verdict::Mismatch, "tick-count reads recorded 0, replayed 1"},
        {"every checkpoint taken away", changed([](engine::Replay& r) {
             // A frame marks the absence of a checkpoint with -1. The marks and the list are
             // cleared together, so no frame refers to an entry that is gone.
             for (auto& frame : r.frames) frame.checkpoint = -1;
             r.checkpoints.clear();
         }),
         Verdict::Error, "too few checkpoints: frames 0 to "},
        {"the last checkpoint taken away",
         changed([](engine::Replay& r) { r.frames.back().checkpoint = -1; }), Verdict::Error,
         "too few checkpoints: its last frame holds none"},
        {"cut short", [&] { return bytes.substr(0, bytes.size() - 40); }, Verdict::Error,
         "truncated"},
        {"cut at a chunk", changed([](engine::Replay& r) { r.frames.resize(r.frames.size() / 2); }),
         Verdict::Error, "truncated"},
        {"another build's", changed([](engine::Replay& r) { r.header["build"] = "0123abcd"; }),
         Verdict::Error, "recorded by build 0123abcd, this is build " + replay::BuildId()},
        {"another simulation's",
         changed([](engine::Replay& r) { r.header["simulation"] = "box2d-2.4.1-3+000000000000"; }),
         Verdict::Error,
         "recorded by another simulation (box2d-2.4.1-3+000000000000), this is " +
             replay::SimulationId()},
        {"one that names no simulation",
         changed([](engine::Replay& r) { r.header.erase("simulation"); }), Verdict::Error,
         "recorded by another simulation (unnamed), this is " + replay::SimulationId()},
        {"other catalogues'",
         changed([](engine::Replay& r) { r.header["catalogues"] = "00000000deadbeef"; }),
         Verdict::Error, "recorded with other catalogues (00000000deadbeef"},
        {"another format version",
         [&] { return std::string(engine::ReplayMagic) + " 2" + bytes.substr(bytes.find('\n')); },
         Verdict::Error, "replay format version 2"},
        {"no replay at all", [] { return std::string("\x89PNG\r\n"); }, Verdict::Error,
         "not a replay"},
    };
    // Explained, so that each line names the values; unexplained, a mismatch
    // says where and what but not the score to claim.
    const replay::ReplayVerifier verifier(testing_support::GameData(), true);
    // All rows use the same file name, so each overwrites the one before it; the trace names the
    // row, since the path would not tell them apart.
    for (const Tamper& t : cases) {
        SCOPED_TRACE(t.what);
        const std::filesystem::path file = folder.Path() / "tampered.tsr";
        testing_support::WriteBytes(file, t.bytes());
        const replay::ReplayVerifier::Result result = verifier.Verify(file);
        EXPECT_EQ(result.verdict, t.verdict) << result.line;
        EXPECT_NE(result.line.find(t.message), std::string::npos) << result.line;
        // Run after every row, so that nothing left by one replay reaches the next.
        ProgramRun::Clean();
    }
    // A file that does not exist has to give a verdict like any other bad input.
    EXPECT_EQ(verifier.Verify(folder.Path() / "missing.tsr").verdict, Verdict::Error);

    const std::filesystem::path raised = folder.Path() / "raised.tsr";
    // The same raised claim as in the table, but checked by a verifier made without the explaining
    // flag. Its line has to say that the score differs while leaving out the score that was
    // replayed.
    engine::Replay claimed = original;
    claimed.header["claim"]["score"] = score + 500;
    testing_support::WriteBytes(raised, engine::SerializeReplay(claimed));
    const std::string line =
        replay::ReplayVerifier(testing_support::GameData()).Verify(raised).line;
    EXPECT_NE(line.find(", final score differs"), std::string::npos) << line;
    EXPECT_EQ(line.find(std::to_string(score)), std::string::npos) << "the score to claim, told";
    ProgramRun::Clean();
}

TEST(ReplayTamperTest, VerifyingManyFilesExitsWithTheWorstVerdict) {
    const TempFolder folder;
    ProgramRun::Play({}, folder.Path() / "data", {}, -1);
    const auto replays = ProgramRun::Replays(folder.Path() / "data");
    ASSERT_EQ(replays.size(), 1u);
    engine::Replay raised = *engine::ParseReplay(testing_support::FileBytes(replays[0])).replay;
    // Changes the claim alone, which is enough for a Mismatch and leaves a file that can still be
    // played.
    raised.header["claim"]["score"] = 1;
    testing_support::WriteBytes(folder.Path() / "raised.tsr", engine::SerializeReplay(raised));
    const replay::ReplayVerifier verifier(testing_support::GameData());
    // VerifyAll writes its report to a stream; a temporary file keeps that out of the test's
    // output and vanishes when it is closed.
    std::FILE* sink = std::tmpfile();
    // The three calls go up through the exit codes: 0 when all files verify, 1 when one is a
    // mismatch, and 2 when one cannot be read. The last call holds a mismatch as well, so it shows
    // that the error outweighs it.
    EXPECT_EQ(verifier.VerifyAll({replays[0], replays[0]}, sink), 0);
    EXPECT_EQ(verifier.VerifyAll({replays[0], folder.Path() / "raised.tsr"}, sink), 1);
    EXPECT_EQ(verifier.VerifyAll({folder.Path() / "raised.tsr", folder.Path() / "none.tsr"}, sink),
              2);
    std::fclose(sink);
}

}  // namespace
}  // namespace tessaro::app
