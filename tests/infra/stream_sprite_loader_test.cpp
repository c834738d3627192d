/*
 * Exercises StreamSpriteLoader against real files in a packaged folder of the test's own. Each
 * test writes pictures, starts a load as a routine on a runner component, and checks the delivered
 * sprites, the failure count and the log. The loads finish inside StartRoutine, so results are
 * read without advancing a frame. The loader's cache is shared static state that the base fixture
 * resets around each test; within a test, a cached sprite is reused only while somebody holds it,
 * so how long a result lives matters.
 */
#include "infra/stream_sprite_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "infra/packaged_pictures.h"
#include "support/engine_fixture.h"
#include "support/rgba.h"

namespace tessaro {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Sprite;
using testing_support::WritePng;
using testing_support::WriteText;
namespace rgba = testing_support::rgba;

class StreamSpriteLoaderTest
    : public testing_support::PackagedFolderTest<testing_support::EngineTest> {
protected:
    // What one single-path load reported: the sprites passed to the success callback, and how
    // often the failure callback ran. Keeping both lets a test show that exactly one of them
    // fired.
    struct Outcome {
        std::vector<std::shared_ptr<Sprite>> loaded;
        int failures = 0;
    };

    // The base goes first because the runner is created inside the engine that the base starts.
    void SetUp() override {
        PackagedFolderTest::SetUp();
        MakeRunner();
    }
    // Starting another engine leaves `runner` pointing into the previous one, so a new runner is
    // made before the next load.
    void RestartOn(engine::RuntimePlatform platform) {
        StartEngine({.platform = platform});
        MakeRunner();
    }

    // What the load delivered by the time it was started; the callbacks keep
    // nothing of it, so the caller holds the only references.
    Outcome LoadNow(const std::string& path) {
        // Shared with the callbacks rather than captured by reference, so it stays valid if the
        // routine outlives this call.
        auto outcome = std::make_shared<Outcome>();
        runner->StartRoutine(StreamSpriteLoader::Load(
            path,
            [outcome](std::shared_ptr<Sprite> sprite) {
                outcome->loaded.push_back(std::move(sprite));
            },
            [outcome] { ++outcome->failures; }));
        // The lambdas may still own the shared struct after this. Moving the vector out and
        // clearing it leaves them no sprite reference, which would otherwise keep a cached sprite
        // alive and spoil the tests that depend on its release.
        Outcome result = std::move(*outcome);
        outcome->loaded.clear();
        return result;
    }
    // Every call of the list's callback, by the time the load was started.
    std::vector<std::vector<std::shared_ptr<Sprite>>> LoadNow(std::vector<std::string> paths) {
        // One entry per callback, so a single call with an empty list (size 1) can be told from no
        // call at all (size 0).
        auto calls = std::make_shared<std::vector<std::vector<std::shared_ptr<Sprite>>>>();
        runner->StartRoutine(StreamSpriteLoader::Load(
            std::move(paths), [calls](std::vector<std::shared_ptr<Sprite>> sprites) {
                calls->push_back(std::move(sprites));
            }));
        auto result = std::move(*calls);
        calls->clear();
        return result;
    }

private:
    void MakeRunner() {
        runner = &engine::CreateObject("runner").AddComponent<testing_support::RoutineRunner>();
    }
    // Not owned: the component belongs to its scene object, and the pointer is good only until the
    // engine is replaced.
    testing_support::RoutineRunner* runner = nullptr;
};

TEST_F(StreamSpriteLoaderTest, APictureBecomesAWholeTextureSpriteCentredAt100PixelsPerUnit) {
    WritePng(Packaged() / "Game" / "Sky.png", 4, 2, rgba::Blue);
    LogCapture log;
    const Outcome outcome = LoadNow("Game/Sky.png");
    ASSERT_EQ(outcome.loaded.size(), 1u);
    EXPECT_EQ(outcome.failures, 0);
    const Sprite& sprite = *outcome.loaded.front();
    EXPECT_EQ(sprite.Rect(), (engine::RectInt{0, 0, 4, 2}));
    EXPECT_EQ(sprite.Pivot().x, 0.5f);
    EXPECT_EQ(sprite.Pivot().y, 0.5f);
    EXPECT_EQ(sprite.PixelsPerUnit(), 100.0f);
    EXPECT_EQ(sprite.Texture()->WrapMode(), engine::Texture::Wrap::Clamp);
    // The last column and row of a 4 x 2 picture, so the whole area must have been decoded. The
    // name checked below is the file's name without folder and extension.
    EXPECT_EQ(sprite.Texture()->PixelAt(3, 1), rgba::Blue);
    EXPECT_EQ(sprite.Name(), "Sky");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StreamSpriteLoaderTest, APathLoadedBeforeIsServedFromTheCacheWhileItsSpriteIsHeld) {
    const auto file = Packaged() / "Game" / "Sky.png";
    WritePng(file, 4, 2, rgba::Blue);
    // This reference keeps the sprite alive across the second load, which is the condition for
    // being served from the cache.
    std::shared_ptr<Sprite> first = LoadNow("Game/Sky.png").loaded.at(0);

    // A different picture under the same path: a second read would show it.
    WritePng(file, 1, 1, rgba::Red);
    const Outcome again = LoadNow("Game/Sky.png");
    ASSERT_EQ(again.loaded.size(), 1u);
    EXPECT_EQ(again.loaded.front(), first);
    EXPECT_EQ(again.loaded.front()->Rect().width, 4);
}

TEST_F(StreamSpriteLoaderTest, ASpriteNobodyHoldsIsReadAgain) {
    const auto file = Packaged() / "Game" / "Sky.png";
    WritePng(file, 4, 2, rgba::Blue);
    // The returned Outcome is a temporary that dies at the end of this statement, and the sprite's
    // last reference goes with it. The next load must therefore read the file and see the 1 x 1
    // red picture.
    EXPECT_EQ(LoadNow("Game/Sky.png").loaded.at(0)->Rect().width, 4);
    WritePng(file, 1, 1, rgba::Red);
    const Outcome fresh = LoadNow("Game/Sky.png");
    ASSERT_EQ(fresh.loaded.size(), 1u);
    EXPECT_EQ(fresh.loaded.front()->Rect().width, 1);
    EXPECT_EQ(fresh.loaded.front()->Texture()->PixelAt(0, 0), rgba::Red);
}

TEST_F(StreamSpriteLoaderTest, AMissingFileLogsItsFullPathAndCallsOnlyTheFailure) {
    WritePng(Packaged() / "Game" / "Gone.png", 2, 2, rgba::Green);
    // Held on purpose: without it the cached sprite would be gone, and the third case below would
    // only repeat the first.
    const std::shared_ptr<Sprite> held = LoadNow("Game/Gone.png").loaded.at(0);
    std::filesystem::remove(Packaged() / "Game" / "Gone.png");
    std::filesystem::create_directories(Packaged() / "Game" / "Folder.png");

    const char* const cases[] = {
        "Game/Nothing.png",
        "Game/Folder.png",  // a folder is not a file
        "Game/Gone.png",    // removed after it was cached: the file is tested first
    };
    for (const char* path : cases) {
        SCOPED_TRACE(path);
        LogCapture log;
        const Outcome outcome = LoadNow(path);
        EXPECT_TRUE(outcome.loaded.empty());
        EXPECT_EQ(outcome.failures, 1);
        // Exactly one line: the loader stops at the missing file and adds no read or decode error.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].message, "No file found " + FullPath(path));
    }
    // Without a failure callback a missing file still only logs.
    LogCapture log;
    engine::CreateObject("plain").AddComponent<testing_support::RoutineRunner>().StartRoutine(
        StreamSpriteLoader::Load("Game/Nothing.png",
                                 [](std::shared_ptr<Sprite>) { ADD_FAILURE() << "loaded"; }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No file found " + FullPath("Game/Nothing.png")));
}

TEST_F(StreamSpriteLoaderTest, BytesThatAreNoPictureDeliverNothingAndAreNotCached) {
    const struct {
        const char* path;
        const char* content;
    } cases[] = {{"Game/Notes.png", "not a picture"}, {"Game/Empty.png", ""}};
    // Each path is used twice, first with bytes that cannot be decoded and then with a valid 3 x 3
    // picture. Had the failure been cached, the second load would not deliver width 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        WriteText(Packaged() / c.path, c.content);
        LogCapture log;
        const Outcome outcome = LoadNow(c.path);
        EXPECT_TRUE(outcome.loaded.empty());
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot decode the picture " + FullPath(c.path)));

        // Fixed on disk, the picture loads: the failure left nothing behind.
        WritePng(Packaged() / c.path, 3, 3, rgba::Green);
        EXPECT_EQ(LoadNow(c.path).loaded.at(0)->Rect().width, 3);
    }
}

TEST_F(StreamSpriteLoaderTest, OnAndroidFilesAreReadWithoutAnExistenceTest) {
    WritePng(Packaged() / "Game" / "Sky.png", 4, 2, rgba::Blue);
    RestartOn(engine::RuntimePlatform::Android);
    EXPECT_EQ(LoadNow("Game/Sky.png").loaded.at(0)->Rect().width, 4);

    LogCapture log;
    const Outcome missing = LoadNow("Game/Nothing.png");
    EXPECT_TRUE(missing.loaded.empty());
    EXPECT_EQ(missing.failures, 1);
    // With no existence test, the missing file is noticed only when the read fails, so the message
    // differs from the one on other platforms while the failure callback still runs once.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "No file found"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot read " + FullPath("Game/Nothing.png")));
}

TEST_F(StreamSpriteLoaderTest, AFolderReachedByUrlFailsCleanly) {
    const std::string url = "jar:file:///data/app/tessaro.apk!/assets";
    // The folder is chosen before the engine starts, in the same order as in the base fixture's
    // SetUp. The assertion below confirms that the new engine took the URL over unchanged.
    UsePackagedFolder(url);
    RestartOn(engine::RuntimePlatform::Android);
    ASSERT_EQ(engine::Application::StreamingAssetsPath(), url);
    LogCapture log;
    const Outcome outcome = LoadNow("Game/Sky.png");
    EXPECT_TRUE(outcome.loaded.empty());
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot fetch " + url + "/Game/Sky.png"));
}

TEST_F(StreamSpriteLoaderTest, AListDeliversOnceTheSpritesThatLoadedInPathOrder) {
    WritePng(Packaged() / "a.png", 1, 1, rgba::Red);
    WritePng(Packaged() / "b.png", 2, 1, rgba::Green);
    WritePng(Packaged() / "c.png", 3, 1, rgba::Blue);
    // The widths identify the pictures: c, missing, a gives {3, 1} with one error, so a failed
    // path leaves no gap or null entry. A repeated path is delivered twice, and an empty list
    // still produces one callback, with nothing in it.
    const struct {
        std::vector<std::string> paths;
        std::vector<int> widths;
        std::size_t errors;
    } cases[] = {
        {{"a.png", "b.png", "c.png"}, {1, 2, 3}, 0},
        {{"c.png", "missing.png", "a.png"}, {3, 1}, 1},
        {{"b.png", "b.png"}, {2, 2}, 0},
        {{"missing.png"}, {}, 1},
        {{}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.paths));
        LogCapture log;
        const auto calls = LoadNow(c.paths);
        ASSERT_EQ(calls.size(), 1u);
        std::vector<int> widths;
        for (const auto& sprite : calls[0]) widths.push_back(sprite->Rect().width);
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    }
}

}  // namespace
}  // namespace tessaro
