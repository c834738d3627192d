/*
 * Checks the components that load one packaged picture into the image on their own object. The
 * picture goes into the image's override sprite, so the sprite it was given stays untouched
 * underneath. StreamingImage and TestStreaming load on the first frame after creation, while
 * StreamImageSetter waits until its routine is run. A failed load leaves the image as it was.
 */
#include "infra/streaming_image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "infra/packaged_pictures.h"
#include "infra/stream_image_setter.h"
#include "infra/test_streaming.h"
#include "support/engine_fixture.h"
#include "support/rgba.h"

namespace tessaro {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing_support::MemorySprite;
using testing_support::WritePng;
using testing_support::WriteText;
namespace rgba = testing_support::rgba;

// The small users of the loader that fill one image.
class StreamingImageTest : public testing_support::PackagedFolderTest<testing_support::EngineTest> {
protected:
    // Width 4 marks this picture in the tests, since the sprites made in memory are 1 pixel wide.
    void SetUp() override {
        PackagedFolderTest::SetUp();
        WritePng(Packaged() / "Game" / "Sky.png", 4, 2, rgba::Blue);
    }

    // An image showing a sprite of its own, and on the same object T loading `path`.
    template <class T>
    T& OnImage(const std::string& path, engine::Image*& image) {
        engine::SceneObject& object = engine::CreateObject("picture");
        image = &object.AddComponent<engine::Image>();
        image->SetSprite(own);
        T& user = object.AddComponent<T>();
        // The path is set after the component was added, which works because the load starts only
        // with the first frame. The caller therefore has until then to change the other fields
        // too.
        user.path = path;
        return user;
    }

    const std::shared_ptr<engine::Sprite> own = MemorySprite("Own");
};

TEST_F(StreamingImageTest, ShowsThePictureOverItsOwnSpriteOnTheFirstFrame) {
    engine::Image* image = nullptr;
    StreamingImage& streaming = OnImage<StreamingImage>("Game/Sky.png", image);
    EXPECT_EQ(image->OverrideSprite(), nullptr);
    Frames(1);
    ASSERT_NE(image->OverrideSprite(), nullptr);
    EXPECT_EQ(image->OverrideSprite()->Rect().width, 4);
    EXPECT_EQ(image->GetSprite(), own);
    EXPECT_TRUE(streaming.initialized);
}

TEST_F(StreamingImageTest, AnImageAlreadyInitializedLoadsNothing) {
    engine::Image* image = nullptr;
    // The path names no file, so an attempted load would log an error. The empty log below shows
    // that the flag stopped the load itself and not just its result.
    OnImage<StreamingImage>("Game/Missing.png", image).initialized = true;
    LogCapture log;
    Frames(2);
    EXPECT_EQ(image->OverrideSprite(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StreamingImageTest, MissingOrBrokenPicturesKeepWhatWasShown) {
    WriteText(Packaged() / "Game" / "Broken.png", "no picture here");
    const struct {
        const char* path;
        const char* error;
    } cases[] = {{"Game/Missing.png", "No file found "},
                 {"Game/Broken.png", "Cannot decode the picture "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Image* image = nullptr;
        StreamingImage& streaming = OnImage<StreamingImage>(c.path, image);
        const auto shown = MemorySprite("Shown");
        // An override already in place before the first frame makes the difference visible: a
        // failed load that cleared it would leave null here. `initialized` also stays false, since
        // nothing was loaded.
        image->SetOverrideSprite(shown);
        LogCapture log;
        Frames(1);
        EXPECT_EQ(image->OverrideSprite(), shown);
        EXPECT_FALSE(streaming.initialized);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error + FullPath(c.path)));
    }
}

TEST_F(StreamingImageTest, TheSetterLoadsOnlyWhenAskedAndThenOverridesItsImage) {
    engine::Image* image = nullptr;
    engine::SceneObject& object = engine::CreateObject("background");
    image = &object.AddComponent<engine::Image>();
    image->SetSprite(own);
    StreamImageSetter& setter = object.AddComponent<StreamImageSetter>();
    setter.img = image;
    setter.path = "Game/Sky.png";

    // Set() by itself loads nothing, even after a frame has passed. The work is in LoadAndSet(),
    // which has to be started on a runner, here one on another object, and is finished when
    // StartRoutine returns.
    setter.Set();
    Frames(1);
    EXPECT_EQ(image->OverrideSprite(), nullptr);

    // Run by someone else, as nothing of the game calls it.
    engine::CreateObject("caller").AddComponent<testing_support::RoutineRunner>().StartRoutine(
        setter.LoadAndSet());
    ASSERT_NE(image->OverrideSprite(), nullptr);
    EXPECT_EQ(image->OverrideSprite()->Rect().width, 4);
    EXPECT_EQ(image->GetSprite(), own);
}

TEST_F(StreamingImageTest, TheStreamingCheckShowsAndLogsWhatItLoaded) {
    engine::Image* image = nullptr;
    OnImage<TestStreaming>("Game/Sky.png", image);
    LogCapture log;
    Frames(1);
    ASSERT_NE(image->OverrideSprite(), nullptr);
    EXPECT_EQ(image->OverrideSprite()->Rect().width, 4);
    // The logged name comes from the file name Sky.png and the size from the 4 x 2 picture that
    // SetUp wrote.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Streamed sprite Sky (4 x 2)"));
}

}  // namespace
}  // namespace tessaro
