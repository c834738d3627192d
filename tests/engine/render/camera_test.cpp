/*
 * Checks two things about cameras: how points convert between world, viewport and screen, and
 * which camera counts as the main one. Conversions go through a 9:16 view centred in the screen,
 * so the screen size is set by starting an engine before the camera is made. The main camera tests
 * alter tags, activity, parents or lifetime and compare the pointer from Camera::Main() with the
 * expected camera. Cases that must not see each other's cameras each start a new engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public testing_support::EngineTest {
protected:
    // The tag is set before the camera is added, so a tagged camera carries it from the start.
    // Tags that change later are covered by the test of changes to the main camera.
    Camera& AddCamera(const char* name, Vector3 position = {}, bool tagged = false) {
        SceneObject& object = CreateObject(name);
        if (tagged) object.SetTag(Camera::MainCameraTag);
        object.transform().SetPosition(position);
        return object.AddComponent<Camera>();
    }
    // Call this before AddCamera: it starts a new engine, and cameras made earlier do not carry
    // over.
    void UseScreen(int width, int height) {
        HeadlessBackend::Options options;
        options.screenWidth = width;
        options.screenHeight = height;
        StartEngine(options);
    }
};

TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
    const struct {
        int screenWidth, screenHeight;
        Vector3 cameraPosition;
        // Half the height of the view in world units. Size 5 at (1, 2) puts the top at y = 7 and
        // the right edge at 1 + 5 × 0.5625 = 3.8125.
        float orthographicSize;
        // One point in three spaces, used in both directions. Its z passes through unchanged: 3
        // stays 3 with the camera at z −10, so it is not a distance from the camera.
        Vector3 world, viewport, screen;
    } cases[] = {
        // The phone screen the game is made for: 20 units tall, 11.25 wide.
        {1080, 1920, {0, 0, -10}, 10, {0, 0, 0}, {0.5f, 0.5f, 0}, {540, 960, 0}},
        {1080, 1920, {0, 0, -10}, 10, {5.625f, 10, 3}, {1, 1, 3}, {1080, 1920, 3}},
        {1080, 1920, {0, 0, -10}, 10, {-5.625f, -10, 0}, {0, 0, 0}, {0, 0, 0}},
        {1080, 1920, {0, 0, -10}, 10, {0, -7, 0}, {0.5f, 0.15f, 0}, {540, 288, 0}},
        // A reserve point a tenth of the screen below its bottom edge.
        {1080, 1920, {0, 0, -10}, 10, {0, -12, 0}, {0.5f, -0.1f, 0}, {540, -192, 0}},
        {1080, 1920, {1, 2, 0}, 5, {1, 2, 0}, {0.5f, 0.5f, 0}, {540, 960, 0}},
        {1080, 1920, {1, 2, 0}, 5, {3.8125f, 7, 0}, {1, 1, 0}, {1080, 1920, 0}},
        // Wide screen: the view is 608 pixels wide from x = 656; bars either side.
        {1920, 1080, {0, 0, -10}, 10, {0, 0, 0}, {0.5f, 0.5f, 0}, {960, 540, 0}},
        {1920, 1080, {0, 0, -10}, 10, {-5.625f, -10, 0}, {0, 0, 0}, {656, 0, 0}},
        {1920, 1080, {0, 0, -10}, 10, {5.625f, 10, 0}, {1, 1, 0}, {1264, 1080, 0}},
        // Taller than 9:16: a 90 × 160 view, 20 pixels of bar above and below.
        {90, 200, {0, 0, 0}, 10, {5.625f, 10, 0}, {1, 1, 0}, {90, 180, 0}},
        {90, 200, {0, 0, 0}, 10, {-5.625f, -10, 0}, {0, 0, 0}, {0, 20, 0}},
    };
    for (const auto& c : cases) {
        UseScreen(c.screenWidth, c.screenHeight);
        Camera& camera = AddCamera("camera", c.cameraPosition, true);
        camera.SetOrthographicSize(c.orthographicSize);
        SCOPED_TRACE(testing::Message() << c.screenWidth << "x" << c.screenHeight << " world ("
                                        << c.world.x << ", " << c.world.y << ")");
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(camera.ViewportToWorldPoint(c.viewport), c.world);
        // Screen values are pixels and run up to 1920, so this wider tolerance is still a small
        // part of one pixel.
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 0.05f);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(CameraTest, ViewIsTheLargestCentredPortraitRectangle) {
    const struct {
        int width, height;
        // The side that is cut is rounded to the nearest pixel, and an odd leftover pixel goes to
        // the right or the top. For 1000 × 1000 the width is 562.5, so 563, and x is 437 / 2, so
        // 218. A screen without a positive width and height gives an empty rectangle.
        RectInt expected;
    } cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},
        {540, 960, {0, 0, 540, 960}},
        {1920, 1080, {656, 0, 608, 1080}},
        {1000, 1000, {218, 0, 563, 1000}},
        {1080, 2400, {0, 240, 1080, 1920}},
        {90, 161, {0, 0, 90, 160}},
        {0, 1920, {0, 0, 0, 0}},
        {1080, -1, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Camera::ViewRect(c.width, c.height), c.expected) << c.width << "x" << c.height;
    }
}

TEST_F(CameraTest, TouchesInTheBarsLieOutsideTheView) {
    UseScreen(1920, 1080);
    Camera& camera = AddCamera("camera", {}, true);
    // Points outside the view are not clamped to its edge. Pixel 100 is 556 pixels left of the
    // view, which at 11.25 units per 608 pixels is about x = −15.9.
    EXPECT_LT(camera.ScreenToWorldPoint({100, 540, 0}).x, -5.625f);
    EXPECT_GT(camera.ScreenToWorldPoint({1800, 540, 0}).x, 5.625f);
    EXPECT_EQ(camera.PixelRect(), (RectInt{656, 0, 608, 1080}));
}

TEST_F(CameraTest, MainIsTheFirstTaggedActiveCameraElseTheFirstActive) {
    // The cameras count from 1 so that None can be 0; the array index is the value minus one.
    enum Pick { None, First, Second, Third };
    const struct {
        const char* what;
        bool tagged[3];
        bool active[3];
        // A tag wins only on an active camera, and creation order settles ties between tagged
        // cameras as well as the fallback between untagged ones.
        Pick expected;
    } cases[] = {
        {"none tagged", {false, false, false}, {true, true, true}, First},
        {"second tagged", {false, true, false}, {true, true, true}, Second},
        {"two tagged", {false, true, true}, {true, true, true}, Second},
        {"tagged one inactive", {false, true, false}, {true, false, true}, First},
        {"first inactive", {false, false, false}, {false, true, true}, Second},
        {"all inactive", {true, true, true}, {false, false, false}, None},
    };
    for (const auto& c : cases) {
        // Cameras of an earlier case would otherwise come first in creation order and be picked.
        StartEngine();
        Camera* cameras[3];
        for (int i = 0; i < 3; ++i) {
            cameras[i] = &AddCamera("camera", {}, c.tagged[i]);
            // Each camera is active for a moment before this, so an inactive one has to drop out
            // again rather than never be entered.
            cameras[i]->sceneObject().SetActive(c.active[i]);
        }
        Camera* expected = c.expected == None ? nullptr : cameras[c.expected - 1];
        EXPECT_EQ(Camera::Main(), expected) << c.what;
    }
}

TEST_F(CameraTest, NoCameraAndDestroyedCamerasAreNotMain) {
    // Having no camera is an ordinary answer, null, and not an error.
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& camera = AddCamera("camera", {}, true);
    EXPECT_EQ(Camera::Main(), &camera);
    Destroy(camera.sceneObject());
    // No frame runs after Destroy, so the camera must stop counting at once.
    EXPECT_EQ(Camera::Main(), nullptr);
}

// Asks for the main camera as its object is being disabled.
class MainAsker : public Behaviour {
public:
    // Stays null if OnDisable never ran, which the test would then report as a mismatch.
    Camera* seen = nullptr;

protected:
    void OnDisable() override { seen = Camera::Main(); }
};

TEST_F(CameraTest, MainFollowsEveryChangeMadeAfterItWasAskedFor) {
    // A plain camera, then a tagged one under a rig: the tagged one is main
    // until a change says otherwise.
    struct Cameras {
        // Made before the tagged camera, so it is the fallback once that one drops out, and the
        // winner if both are tagged.
        Camera& plain;
        Camera& tagged;
        SceneObject& rig;
    };
    const struct {
        const char* what;
        // May also ask for the main camera between two changes. Null means that no camera should
        // be left.
        std::function<Camera*(Cameras&)> change;  // returns the camera then main
    } cases[] = {
        {"the tagged object destroyed",
         [](Cameras& s) {
             Destroy(s.tagged.sceneObject());
             return &s.plain;
         }},
        {"the tagged camera alone destroyed",
         [](Cameras& s) {
             // The object stays active and keeps its tag, but a tag without a camera must not
             // count.
             Destroy(s.tagged);
             return &s.plain;
         }},
        {"the tagged object deactivated",
         [](Cameras& s) {
             s.tagged.sceneObject().SetActive(false);
             return &s.plain;
         }},
        {"the rig deactivated",
         [](Cameras& s) {
             // The camera's own object is not touched; it becomes inactive only through its
             // parent.
             s.rig.SetActive(false);
             return &s.plain;
         }},
        {"moved under an inactive object",
         [](Cameras& s) {
             SceneObject& off = CreateObject("off");
             off.SetActive(false);
             // Here neither the camera's object nor its old rig is switched off. The new parent
             // alone makes it inactive.
             s.tagged.transform().SetParent(&off.transform());
             return &s.plain;
         }},
        {"re-tagged",
         [](Cameras& s) {
             s.tagged.sceneObject().SetTag("Untagged");
             return &s.plain;
         }},
        {"the earlier camera tagged too",
         [](Cameras& s) {
             s.plain.sceneObject().SetTag(Camera::MainCameraTag);
             return &s.plain;
         }},
        {"deactivated and back",
         [](Cameras& s) {
             s.rig.SetActive(false);
             // Asking in the middle is what gives this case its worth. Otherwise an answer kept
             // from before both changes would be right by chance.
             EXPECT_EQ(Camera::Main(), &s.plain);
             s.rig.SetActive(true);
             return &s.tagged;
         }},
        {"a tagged one added after the tag was taken away",
         [this](Cameras& s) {
             s.tagged.sceneObject().SetTag("Untagged");
             EXPECT_EQ(Camera::Main(), &s.plain);
             // Created last, yet it must win over two older cameras that have no tag.
             return &AddCamera("late", {}, true);
         }},
        {"destroyed while its behaviour asks for the main camera",
         [](Cameras& s) {
             MainAsker& asker = s.tagged.sceneObject().AddComponent<MainAsker>();
             Destroy(s.tagged.sceneObject());
             // While OnDisable runs the camera is still the main one; it gives way only after
             // that.
             EXPECT_EQ(asker.seen, &s.tagged) << "still alive while it is disabled";
             return &s.plain;
         }},
        {"every camera gone",
         [](Cameras& s) {
             Destroy(s.plain);
             // The tagged camera still exists here but is inactive, so it cannot serve as a
             // fallback either.
             s.rig.SetActive(false);
             return nullptr;
         }},
        {"a new engine",
         [this](Cameras&) {
             StartEngine();
             return nullptr;
         }},
    };
    for (const auto& c : cases) {
        StartEngine();
        Camera& plain = AddCamera("plain");
        SceneObject& rig = CreateObject("rig");
        Camera& tagged = AddCamera("tagged", {}, true);
        tagged.transform().SetParent(&rig.transform());
        Cameras cameras{plain, tagged, rig};
        // Asking before the change matters: an answer remembered from here would be out of date
        // afterwards, and the checks below would catch it.
        ASSERT_EQ(Camera::Main(), &tagged) << c.what;
        Camera* expected = c.change(cameras);
        EXPECT_EQ(Camera::Main(), expected) << c.what;
        // The answer has to be right straight after the change and must still hold once a frame
        // has run.
        Frames(1);
        EXPECT_EQ(Camera::Main(), expected) << c.what << ", a frame later";
    }
}

TEST_F(CameraTest, RefusesASizeThatIsNotPositive) {
    Camera& camera = AddCamera("camera");
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 10.0f);
    LogCapture log;
    for (float bad : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}) {
        // NaN makes every ordered comparison false, so a test for size <= 0 alone would let it in,
        // and infinity is positive. Both have to be refused like zero and −3, leaving the old size
        // in place.
        camera.SetOrthographicSize(bad);
        EXPECT_FLOAT_EQ(camera.OrthographicSize(), 10.0f);
    }
    // One warning for each refused value.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    camera.SetOrthographicSize(5);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5.0f);
    // The aspect is 9 / 16 whatever the screen, as the view is cut to fit it.
    EXPECT_FLOAT_EQ(Camera::Aspect(), 0.5625f);
}

}  // namespace
