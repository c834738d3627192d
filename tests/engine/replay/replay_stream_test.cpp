/*
 * Writes replays to the stream format with SerializeReplay, reads them back with ParseReplay and
 * checks what survives. A sample of 301 frames makes the full round trip, and ExpectSameFrames
 * compares the two replays frame by frame. Other cases measure the size of a steady run, cut or
 * change bytes near the end, exceed the reader's chunk limits, and feed input that is no replay. A
 * damaged tail is expected to yield a replay with damagedTail set, while a bad first line or
 * header yields no replay and an error text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/replay/replay.h"
#include "engine/replay/replay_reader.h"
#include "support/serialize_replay.h"

namespace engine {
namespace {

constexpr Ticks Frame60 = TicksPerSecond / 60;
constexpr Ticks Milli = TicksPerSecond / 1000;

// Frames of every kind the stream tells apart: steady ones, a display's
// alternating 17/17/16 ms, odd tick counts, presses, drags, pauses, the
// clocks, a resize, shared draws and checkpoints.
Replay Sample() {
    Replay r;
    r.header = {{"match", "sample"}};
    const auto add = [&r](ReplayFrame f, std::vector<std::uint32_t> shared = {},
                          std::vector<std::int64_t> checkpoint = {}) {
        // A frame that sets no width takes the size of the frame before it, and the first one gets
        // 1080 by 1920. So the resize at i == 200 holds for the rest of the sample.
        if (r.frames.empty() || f.screenWidth == 0) {
            f.screenWidth = r.frames.empty() ? 1080 : r.frames.back().screenWidth;
            f.screenHeight = r.frames.empty() ? 1920 : r.frames.back().screenHeight;
        }
        // A pointer that goes neither down nor up stays where it was, so the frames after the
        // release at i == 22 keep {600, 320}. An x of 0 counts as unset; the drag at i == 21
        // brings its own x and keeps it.
        if (!r.frames.empty() && !f.input.pointerDown && !f.input.pointerUp &&
            f.input.pointerPosition.x == 0)
            f.input.pointerPosition = r.frames.back().input.pointerPosition;
        // The start must be taken before the insert below. The opening frame puts one value at 0,
        // so the three values of i == 5 start at 1.
        f.firstShared = static_cast<std::uint32_t>(r.shared.size());
        f.sharedCount = static_cast<std::uint32_t>(shared.size());
        r.shared.insert(r.shared.end(), shared.begin(), shared.end());
        if (!checkpoint.empty()) {
            f.checkpoint = static_cast<std::int32_t>(r.checkpoints.size());
            // The size before the push_back is the index this frame is about to get. The opening
            // frame shifts indices by one: the checkpoint made at i == 59 belongs to frame 60.
            r.checkpoints.push_back({static_cast<std::int64_t>(r.frames.size()), checkpoint});
        }
        r.frames.push_back(f);
    };
    ReplayFrame begin;
    begin.tickCount = 100'000;
    add(begin, {0x3F000000u});
    for (int i = 0; i < 300; ++i) {
        ReplayFrame f;
        // 17 + 17 + 16 ms make 50 ms for three frames, the same pace as three of Frame60.
        f.duration = i < 130 ? Frame60 : (i % 3 == 2 ? 16 * Milli : 17 * Milli);
        if (i == 7) f.duration = Frame60 + 12345;  // not whole milliseconds
        if (i == 20) {
            f.input.pointerDown = f.input.pointerHeld = true;
            f.input.pointerPosition = {540, 300};
        }
        if (i == 21) f.input = {false, false, true, {541.5f, 310.25f}};  // a drag by a fraction
        if (i == 22) f.input = {false, true, false, {600, 320}};
        if (i == 40) f.input.backKeyDown = true;
        if (i == 50) f.pause = true;
        if (i == 51) f.pause = false;
        if (i == 299) f.quit = true;
        if (i % 45 == 0) f.tickCount = 100'000 + i * 17;
        if (i % 70 == 3) f.realTime = i * Frame60 + 99;
        if (i == 200) {
            f.screenWidth = 720;
            f.screenHeight = 1280;
        }
        std::vector<std::uint32_t> shared;
        if (i % 90 == 5) shared = {0x3E800000u, 0x3F7FFFFFu, 0u};
        std::vector<std::int64_t> checkpoint;
        // Among the values are one that rises, one that falls (45 at i == 59, 21 at i == 299), a
        // negative one and one too large for 32 bits.
        if (i % 60 == 59)
            checkpoint = {i * 100, 50 - i / 10, -3, static_cast<std::int64_t>(1) << 40};
        add(f, shared, checkpoint);
    }
    return r;
}

void ExpectSameFrames(const Replay& a, const Replay& b) {
    // A failed ASSERT returns from this function before b could be indexed past its end, but the
    // calling test goes on.
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const ReplayFrame& x = a.frames[i];
        const ReplayFrame& y = b.frames[i];
        EXPECT_EQ(x.duration, y.duration);
        EXPECT_EQ(x.input.pointerDown, y.input.pointerDown);
        EXPECT_EQ(x.input.pointerUp, y.input.pointerUp);
        EXPECT_EQ(x.input.pointerHeld, y.input.pointerHeld);
        EXPECT_EQ(x.input.backKeyDown, y.input.backKeyDown);
        // Compared byte by byte, so the floats must come back bit for bit; even 0 against -0 would
        // fail.
        EXPECT_EQ(std::memcmp(&x.input.pointerPosition, &y.input.pointerPosition, sizeof(Vector2)),
                  0);
        EXPECT_EQ(x.pause, y.pause);
        EXPECT_EQ(x.quit, y.quit);
        EXPECT_EQ(x.tickCount, y.tickCount);
        EXPECT_EQ(x.realTime, y.realTime);
        EXPECT_EQ(x.screenWidth, y.screenWidth);
        EXPECT_EQ(x.screenHeight, y.screenHeight);
        // Where a frame's values start may differ between the two replays, so the values are
        // compared and firstShared is not. The counts must agree before the loop reads from both.
        ASSERT_EQ(x.sharedCount, y.sharedCount);
        for (std::uint32_t k = 0; k < x.sharedCount; ++k)
            EXPECT_EQ(a.shared[x.firstShared + k], b.shared[y.firstShared + k]);
        // A negative index means no checkpoint. Both sides must agree on that before either array
        // is indexed.
        ASSERT_EQ(x.checkpoint >= 0, y.checkpoint >= 0);
        if (x.checkpoint >= 0) {
            EXPECT_EQ(a.checkpoints[x.checkpoint].values, b.checkpoints[y.checkpoint].values);
            EXPECT_EQ(b.checkpoints[y.checkpoint].frame, static_cast<std::int64_t>(i));
        }
    }
}

TEST(ReplayStreamTest, EveryKindOfFrameComesBackAsItWent) {
    const Replay sample = Sample();
    // For 301 frames these give a chunk for every frame, 43 full chunks of 7, five of 60 with one
    // frame left over, and a single chunk that is never filled.
    for (const int chunk : {1, 7, 60, 1000}) {
        SCOPED_TRACE("chunks of " + std::to_string(chunk));
        const ReplayReadResult read = ParseReplay(SerializeReplay(sample, chunk));
        ASSERT_TRUE(read.replay) << read.error;
        EXPECT_FALSE(read.replay->damagedTail);
        EXPECT_EQ(read.replay->header, sample.header);
        ExpectSameFrames(sample, *read.replay);
    }
}

TEST(ReplayStreamTest, SteadyFramesCostABitEach) {
    Replay r;
    r.header = nlohmann::ordered_json::object();
    for (int i = 0; i < 7200; ++i) {
        ReplayFrame f;
        f.duration = i % 3 == 2 ? 16 * Milli : 17 * Milli;  // two minutes at 60 Hz
        f.screenWidth = 1080;
        f.screenHeight = 1920;
        r.frames.push_back(f);
    }
    const std::string bytes = SerializeReplay(r, 60);
    // The budget is a bit a frame (900 bytes), 12 bytes for each of the 120 chunks of 60 frames
    // (1440) and 64 for the head: 2404 bytes for 7200 frames.
    EXPECT_LT(bytes.size(), 7200u / 8u + 120u * 12u + 64u);
    ExpectSameFrames(r, *ParseReplay(bytes).replay);
}

TEST(ReplayStreamTest, ACutOrDamagedTailKeepsTheWholeChunksBeforeIt) {
    const Replay sample = Sample();
    const std::string whole = SerializeReplay(sample, 60);
    // The head is two lines, the magic with its version and the JSON header, so the first chunk
    // begins just after the second newline.
    const std::size_t headEnd = whole.find('\n', whole.find('\n') + 1) + 1;
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = whole;
    // One bit changes and the length stays the same, so the reader has to notice it from the
    // content.
    flipped[whole.size() - 3] ^= 0x40;
    const Case cases[] = {
        {"cut in the last chunk", whole.substr(0, whole.size() - 5)},
        {"cut in a chunk's length", whole.substr(0, headEnd + 2)},
        {"a byte changed in the last chunk", flipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReplayReadResult read = ParseReplay(c.bytes);
        ASSERT_TRUE(read.replay) << read.error;
        EXPECT_TRUE(read.replay->damagedTail);
        EXPECT_LT(read.replay->frames.size(), sample.frames.size());
        // Chunks hold 60 frames, so any other remainder would mean that part of a broken chunk was
        // kept. Losing just the last chunk leaves 300 of 301 frames; the cut right after the head
        // leaves 0, which passes too.
        EXPECT_EQ(read.replay->frames.size() % 60, 0u);
    }
}

// A chunk past what the reader holds at once is the stream's damaged end,
// whatever it claims: memory stays one chunk's.
TEST(ReplayStreamTest, AChunkPastTheReadersBoundsEndsTheStream) {
    Replay many;
    many.header = nlohmann::ordered_json::object();
    ReplayFrame steady;
    steady.duration = Milli;
    steady.screenWidth = 1080;
    steady.screenHeight = 1920;
    // One frame over the limit. Written with a chunk size of 1 << 20 they all land in one chunk,
    // which is refused whole, so nothing is kept; in chunks of 4096 the same frames all come back.
    many.frames.assign(ReplayReader::MostChunkFrames + 1, steady);
    Replay wide = many;
    wide.frames.resize(2);
    // At four bytes each, MostChunkBytes / 4 + 1 values are just more than MostChunkBytes. The
    // plain frame 0 shares the chunk with them, so it is lost as well and the case keeps 0 frames.
    wide.frames[1].sharedCount = static_cast<std::uint32_t>(ReplayReader::MostChunkBytes / 4 + 1);
    wide.shared.assign(wide.frames[1].sharedCount, 0x3EAAAAABu);  // not a multiple of 2^-24
    const struct {
        const char* what;
        std::string bytes;
        std::size_t kept;
        bool damaged;
    } cases[] = {
        {"more frames than a chunk holds", SerializeReplay(many, 1 << 20), 0, true},
        {"the same frames in chunks it holds", SerializeReplay(many, 4096), many.frames.size(),
         false},
        {"a chunk past 1 MiB", SerializeReplay(wide, 60), 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReplayReadResult read = ParseReplay(c.bytes);
        ASSERT_TRUE(read.replay) << read.error;
        EXPECT_EQ(read.replay->damagedTail, c.damaged);
        EXPECT_EQ(read.replay->frames.size(), c.kept);
    }
}

TEST(ReplayStreamTest, WhatIsNoReplayIsRefusedWithItsReason) {
    const std::string whole = SerializeReplay(Sample());
    std::string otherVersion = whole;
    // Skips the magic and the one character after it to reach the version, which is a single digit
    // here.
    otherVersion.replace(std::string(ReplayMagic).size() + 1, 1, "9");
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "not a replay"},
        {"PNG\n", "not a replay"},
        {otherVersion, "replay format version 9, this build reads version 1"},
        {std::string(ReplayMagic) + " 1\n{\"cut", "truncated"},
        {std::string(ReplayMagic) + " 1\n[1,2]\n", "the header is not a JSON object"},
        {std::string(ReplayMagic) + " 1\n{\"a\": \"" +
             std::string(ReplayReader::MostHeaderBytes, 'x') + "\"}\n",
         "the header is longer than 1048576 bytes"},
    };
    // The header cases differ in one thing each: no closing newline, valid JSON that is an array,
    // and a string whose x's alone reach MostHeaderBytes, so that the quotes and braces push the
    // line past it.
    for (const auto& c : cases) {
        const ReplayReadResult read = ParseReplay(c.bytes);
        EXPECT_FALSE(read.replay);
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

}  // namespace
}  // namespace engine
