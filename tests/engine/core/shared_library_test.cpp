#include <gtest/gtest.h>

#include "engine/core/shared_library.h"

using namespace engine;

namespace {

TEST(SharedLibraryTest, OpensOnFirstUseAndSaysWhyNot) {
    SharedLibrary missing("libtessaro-no-such-library.so.0");
    EXPECT_FALSE(missing.Open());
    EXPECT_NE(missing.Error().find("libtessaro-no-such-library.so.0"), std::string::npos);
    EXPECT_EQ(missing.Function("anything"), nullptr);
    EXPECT_FALSE(missing.Open()) << "a second try answers the same";

    // What the mixer loads when a sound device first opens.
    SharedLibrary mixer("libSDL2_mixer-2.0.so.0");
    ASSERT_TRUE(mixer.Open()) << mixer.Error();
    EXPECT_NE(mixer.Function("Mix_PlayChannelTimed"), nullptr);
    EXPECT_EQ(mixer.Function("Mix_NoSuchFunction"), nullptr);
    int (*playing)(int) = nullptr;
    EXPECT_TRUE(mixer.Bind(playing, "Mix_Playing"));
    EXPECT_NE(playing, nullptr);
    EXPECT_FALSE(mixer.Bind(playing, "Mix_NoSuchFunction"));
    EXPECT_NE(mixer.Error().find("Mix_NoSuchFunction"), std::string::npos);
}

}  // namespace
