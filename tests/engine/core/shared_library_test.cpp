/*
 * Checks a library handle that opens on first use, looks functions up by name and fills a table of
 * typed pointers through a callback. The successful cases need the SDL2_mixer shared library
 * installed on the machine.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/shared_library.h"

using namespace engine;

namespace {

TEST(SharedLibraryTest, OpensOnFirstUseAndFindsItsFunctions) {
    SharedLibrary missing("libtessaro-no-such-library.so.0");
    EXPECT_FALSE(missing.Open());
    // A lookup in a library that failed to open gives null.
    EXPECT_EQ(missing.Function("anything"), nullptr);
    EXPECT_FALSE(missing.Open()) << "a second try answers the same";

    // What the mixer loads when a sound device first opens.
    SharedLibrary mixer("libSDL2_mixer-2.0.so.0");
    ASSERT_TRUE(mixer.Open());
    EXPECT_NE(mixer.Function("Mix_PlayChannelTimed"), nullptr);
    EXPECT_EQ(mixer.Function("Mix_NoSuchFunction"), nullptr);
    int (*playing)(int) = nullptr;
    EXPECT_TRUE(mixer.Bind(playing, "Mix_Playing"));
    EXPECT_NE(playing, nullptr);
    EXPECT_FALSE(mixer.Bind(playing, "Mix_NoSuchFunction"));
}

TEST(SharedLibraryTest, ATableIsBoundOnceOrNotAtAll) {
    struct Table {
        int (*playing)(int) = nullptr;
        int (*missing)(int) = nullptr;
    };
    SharedLibrary mixer("libSDL2_mixer-2.0.so.0");
    Table table;
    int binds = 0;
    std::string error;
    // Counts its own runs, which shows that the second Load returns the table without binding
    // again.
    const auto all = [&](SharedLibrary& l) {
        ++binds;
        return l.Bind(table.playing, "Mix_Playing");
    };
    EXPECT_EQ(mixer.Load(table, all, error), &table);
    EXPECT_EQ(mixer.Load(table, all, error), &table);
    EXPECT_EQ(binds, 1) << "bound the first time only";
    EXPECT_NE(table.playing, nullptr);

    // A fresh handle is needed, since the first one has already completed its table.
    SharedLibrary other("libSDL2_mixer-2.0.so.0");
    Table partial;
    EXPECT_EQ(other.Load(
                  partial,
                  [&](SharedLibrary& l) {
                      // The first bind succeeds and the second fails, so the callback returns
                      // false and Load gives no table, even though one pointer could be found.
                      return l.Bind(partial.playing, "Mix_Playing") &&
                             l.Bind(partial.missing, "Mix_Nothing");
                  },
                  error),
              nullptr);
    EXPECT_NE(error.find("Mix_Nothing"), std::string::npos);

    SharedLibrary absent("libtessaro-no-such-library.so.0");
    // The callback would accept anything, so the null can only come from the failed opening.
    EXPECT_EQ(absent.Load(
                  partial, [](SharedLibrary&) { return true; }, error),
              nullptr);
    EXPECT_NE(error.find("libtessaro-no-such-library.so.0"), std::string::npos);
}

}  // namespace
