/*
 * Checks an animator that steps through frames, each with a duration and a list of images to
 * change. It loads its pictures once when first enabled, then a routine puts them into the images'
 * override sprites in a loop. Being enabled again or restarted goes back to frame 0 with the
 * sprites already loaded; changed paths take effect only after ReInit(). The tests follow the
 * animation by reading picture widths after counted engine frames.
 */
#include "infra/streaming_images_animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "infra/packaged_pictures.h"
#include "support/engine_fixture.h"
#include "support/rgba.h"

namespace tessaro {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing_support::WritePng;

// Pictures told apart by their width: a.png is 1 pixel wide, b.png 2, ...
class StreamingImagesAnimatorTest
    : public testing_support::PackagedFolderTest<testing_support::EngineTest> {
protected:
    void SetUp() override {
        PackagedFolderTest::SetUp();
        // The letter follows from the width: 'a' + 3 - 1 is 'c', so c.png is 3 pixels wide. d.png
        // is used by no frame at first and serves as the replacement picture.
        for (int width = 1; width <= 4; ++width) {
            WritePng(Packaged() / (std::string(1, static_cast<char>('a' + width - 1)) + ".png"),
                     width, 1, testing_support::rgba::White);
        }
        viewA = &engine::CreateObject("a").AddComponent<engine::Image>();
        viewB = &engine::CreateObject("b").AddComponent<engine::Image>();
    }

    // Frame 0 holds 0.1 s and sets A to a.png and B to b.png; frame 1 holds
    // 0.2 s and sets A to c.png.
    StreamingImagesAnimator& MakeAnimator() {
        // Holds back enabling until this function returns, so the animator finds its frames filled
        // in. Without the scope it would be enabled as it is added and would initialize with an
        // empty list.
        engine::BuildScope scope;
        auto& made = engine::CreateObject("animator").AddComponent<StreamingImagesAnimator>();
        made.frames = {
            {.name = "first",
             .duration = 0.1f,
             .items = {{.name = "A", .view = viewA, .path = "a.png"},
                       {.name = "B", .view = viewB, .path = "b.png"}}},
            {.name = "second",
             .duration = 0.2f,
             .items = {{.name = "A", .view = viewA, .path = "c.png"}}},
        };
        return made;
    }

    // 0 stands for no override sprite, which no picture can be mistaken for, as the narrowest is 1
    // pixel wide.
    static int Width(const engine::Image* view) {
        return view->OverrideSprite() ? view->OverrideSprite()->Rect().width : 0;
    }

    engine::Image* viewA = nullptr;
    engine::Image* viewB = nullptr;
};

TEST_F(StreamingImagesAnimatorTest, TheFramesFollowEachOtherForTheirDurationsOverAndOver) {
    const StreamingImagesAnimator& animator = MakeAnimator();
    EXPECT_TRUE(animator.initialized);
    std::vector<int> shown;
    // The width is read before each step, so index 0 is the state right after creation. One round
    // takes 6 + 12 = 18 engine frames, and 36 cover two rounds. B stays at 2 throughout because
    // the second frame does not mention it.
    for (int frame = 0; frame < 36; ++frame) {
        shown.push_back(Width(viewA));
        EXPECT_EQ(Width(viewB), 2);
        Frames(1);
    }
    // 6 frames of a, 12 of c, and again.
    std::vector<int> expected;
    for (int round = 0; round < 2; ++round) {
        expected.insert(expected.end(), 6, 1);
        expected.insert(expected.end(), 12, 3);
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(StreamingImagesAnimatorTest, EnabledAgainItRestartsFromTheFirstFrameWithoutReloading) {
    StreamingImagesAnimator& animator = MakeAnimator();
    // Past the 6 frames of the first picture and 2 into the second, so the restart below is
    // visible as a change from 3 to 1.
    Frames(8);
    ASSERT_EQ(Width(viewA), 3);
    animator.sceneObject().SetActive(false);
    // With the files gone, a reload would log errors, so the empty log proves that the loaded
    // sprites were kept.
    std::filesystem::remove_all(Packaged());
    LogCapture log;
    animator.sceneObject().SetActive(true);
    EXPECT_EQ(Width(viewA), 1);
    Frames(6);
    EXPECT_EQ(Width(viewA), 3);
    EXPECT_TRUE(log.Lines().empty());

    Frames(2);
    animator.Restart();
    EXPECT_EQ(Width(viewA), 1);
}

TEST_F(StreamingImagesAnimatorTest, PathUpdatesAreLoadedOnReInitAndAMissingPictureKeepsTheOld) {
    StreamingImagesAnimator& animator = MakeAnimator();
    // This call sets `index` to 0, and each UpdateNextFramePath() moves it on by one before
    // writing, so the calls must follow frame order.
    animator.UpdateFirstFramePath("d.png");
    EXPECT_FALSE(animator.initialized);
    EXPECT_EQ(animator.index, 0);
    animator.UpdateNextFramePath("missing.png");
    EXPECT_EQ(animator.index, 1);
    EXPECT_EQ(animator.frames[0].items[0].path, "d.png");
    EXPECT_EQ(animator.frames[1].items[0].path, "missing.png");
    // Nothing reloads by itself.
    EXPECT_EQ(Width(viewA), 1);

    LogCapture log;
    // There is no frame 2: nothing changes.
    animator.UpdateNextFramePath("e.png");
    EXPECT_EQ(animator.index, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    // d.png replaces the first picture at once, giving width 4. The second frame's load fails, so
    // it keeps the c.png sprite although its path now says missing.png, and shows width 3 after 6
    // frames.
    animator.ReInit();
    EXPECT_TRUE(animator.initialized);
    EXPECT_EQ(Width(viewA), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No file found " + FullPath("missing.png")));
    Frames(6);
    EXPECT_EQ(Width(viewA), 3);
}

TEST_F(StreamingImagesAnimatorTest, WithoutFramesTheAnimationEndsAtOnce) {
    // Enabled as it is added: it loads nothing and must not spin for ever.
    auto& animator = engine::CreateObject("animator").AddComponent<StreamingImagesAnimator>();
    EXPECT_TRUE(animator.initialized);
    animator.Restart();
    Frames(2);
    EXPECT_EQ(Engine().RunningRoutineCount(), 0u);
}

}  // namespace
}  // namespace tessaro
