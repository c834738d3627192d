/*
 * Checks a slideshow that loads a list of pictures when enabled and shows them in its image's
 * override sprite, changing after each delay. Pictures that fail to load are dropped, and the rest
 * are cycled in order or picked by shared random draws. The sprites are kept when the object is
 * disabled, so enabling it again starts from the first one without touching the files.
 */
#include "infra/streaming_images.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "infra/packaged_pictures.h"
#include "support/game_fixture.h"
#include "support/rgba.h"

namespace tessaro {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing_support::WritePng;

// Pictures told apart by their width: p1.png is 1 pixel wide, p2.png 2, p3.png 3.
class StreamingImagesTest : public testing_support::PackagedFolderTest<testing_support::GameTest> {
protected:
    void SetUp() override {
        PackagedFolderTest::SetUp();
        for (int width = 1; width <= 3; ++width) {
            WritePng(Packaged() / ("p" + std::to_string(width) + ".png"), width, 1,
                     testing_support::rgba::White);
        }
    }

    StreamingImages& MakeSlideshow(std::vector<std::string> paths, bool randomSprite = false) {
        // Delays enabling until the function returns. The paths and the random flag are therefore
        // set before the slideshow loads and shows its first picture.
        engine::BuildScope scope;
        engine::SceneObject& object = engine::CreateObject("slideshow");
        image = &object.AddComponent<engine::Image>();
        auto& slideshow = object.AddComponent<StreamingImages>();
        slideshow.paths = std::move(paths);
        slideshow.randomSprite = randomSprite;
        return slideshow;
    }

    // The picture shown after each of `changes` delays of 0.2 s (12 frames),
    // the one shown at the start first.
    std::vector<int> Shown(int changes) {
        // Each pass advances 11 + 1 = 12 frames, so a picture that changes too early fails the
        // inner check and one that changes too late shows up in the returned widths. The last pass
        // also runs through its delay, which means one more change happens than `changes` says:
        // Shown(3) runs 48 frames.
        std::vector<int> widths;
        for (int i = 0; i <= changes; ++i) {
            widths.push_back(Width());
            Frames(11);
            // Still the same picture one frame before the delay is over.
            EXPECT_EQ(Width(), widths.back()) << "after change " << i;
            Frames(1);
        }
        return widths;
    }
    int Width() const {
        return image->OverrideSprite() ? image->OverrideSprite()->Rect().width : 0;
    }

    // Points to the image of the slideshow made last; each call of MakeSlideshow() redirects it,
    // and Width() needs it to be set.
    engine::Image* image = nullptr;
};

TEST_F(StreamingImagesTest, ThePicturesFollowInOrderEveryDelay) {
    LogCapture log;
    const StreamingImages& slideshow = MakeSlideshow({"p1.png", "p2.png", "p3.png"});
    EXPECT_TRUE(slideshow.initialized);
    EXPECT_EQ(slideshow.sprites.size(), 3u);
    // Six widths for five changes, enough to see the wrap from the third picture back to the
    // first.
    EXPECT_EQ(Shown(5), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    // The first path is written to the log when the pictures load.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].message, "p1.png");
}

TEST_F(StreamingImagesTest, AMissingPictureIsLeftOutOfTheShow) {
    LogCapture log;
    const StreamingImages& slideshow = MakeSlideshow({"p3.png", "missing.png", "p1.png"});
    // The failed entry takes no slot in `sprites`, so the show alternates between widths 3 and 1
    // without a pause or a blank between them.
    EXPECT_EQ(slideshow.sprites.size(), 2u);
    EXPECT_EQ(Shown(3), (std::vector<int>{3, 1, 3, 1}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No file found " + FullPath("missing.png")));
}

TEST_F(StreamingImagesTest, RandomPicturesAreTheMatchsSharedDraws) {
    Platform().matchInProgress = true;
    // 0.7 of 3 is picture 2, 0.1 picture 0, 0.4 picture 1.
    Platform().sharedValues = {0.7f, 0.1f, 0.4f};
    MakeSlideshow({"p1.png", "p2.png", "p3.png"}, true);
    // The first picture is shown without a draw. Then 0.7 * 3 = 2.1 gives index 2 (width 3), 0.1 *
    // 3 = 0.3 gives index 0 (width 1) and 0.4 * 3 = 1.2 gives index 1 (width 2).
    EXPECT_EQ(Shown(3), (std::vector<int>{1, 3, 1, 2}));
    // Three draws explain the widths above; the fourth belongs to the change at frame 48, after
    // the last width was recorded.
    EXPECT_EQ(Platform().sharedDraws, 4);
}

TEST_F(StreamingImagesTest, EnabledAgainItStartsOverWithoutReloading) {
    StreamingImages& slideshow = MakeSlideshow({"p1.png", "p2.png", "p3.png"});
    Frames(12);
    ASSERT_EQ(Width(), 2);
    slideshow.sceneObject().SetActive(false);
    // Removed while the slideshow is disabled, so any attempt to read the pictures again would
    // leave an error in the log.
    std::filesystem::remove_all(Packaged());
    LogCapture log;
    slideshow.sceneObject().SetActive(true);
    EXPECT_EQ(Shown(2), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StreamingImagesTest, WithNothingLoadedTheImageKeepsWhatItShowed) {
    const struct {
        const char* name;
        std::vector<std::string> paths;
    } cases[] = {{"no paths", {}}, {"only missing", {"missing.png"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const StreamingImages& slideshow = MakeSlideshow(c.paths);
        // Loading counts as done even when it yields no sprite, unlike the single StreamingImage,
        // whose flag stays false after a failure.
        EXPECT_TRUE(slideshow.initialized);
        EXPECT_TRUE(slideshow.sprites.empty());
        // 30 frames span two full delays of 12, so a change to a picture that does not exist would
        // have come up by now.
        Frames(30);
        EXPECT_EQ(image->OverrideSprite(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no picture to show"));
    }
}

}  // namespace
}  // namespace tessaro
