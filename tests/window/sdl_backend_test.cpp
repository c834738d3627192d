/*
 * Runs the SDL backend for real, without a display or sound card, and checks what comes out:
 * window size, saved pixels, input, frame times and playing voices. The fixture points SDL at its
 * offscreen and dummy drivers before Open creates the backend and hands it to a Runtime, which
 * then owns it. Input tests push events into SDL's own queue and read them back either directly
 * through ReadInput or through a whole frame. Tests of a missing display change the same
 * environment variables in nested guards, which have to unwind in reverse order.
 */
#include "engine/backend/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "support/engine_fixture.h"
#include "support/rgba.h"

using namespace engine;
using namespace testing_support::rgba;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because setenv and unsetenv may invalidate the
        // pointer getenv returned. A null value means the variable is removed for the test.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // The optional tells an unset variable from one set to an empty value, so each comes back as
    // it was. Guards on the same name must end in reverse order, which scopes ensure.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A window with no display and no sound card: SDL's offscreen video and dummy
// audio drivers, and its software renderer.
class SdlBackendTest : public ::testing::Test {
protected:
    static SdlBackend::Options Software() {
        SdlBackend::Options options;
        // The software renderer needs no graphics driver, and without fitToDisplay the window
        // keeps the size asked for, which the pixel and pointer numbers below depend on.
        options.softwareRenderer = true;
        options.fitToDisplay = false;
        return options;
    }

    // Members are destroyed in reverse order of declaration, so folder_ and the environment guards
    // would go before runtime_. Ending the runtime here shuts the backend down while its folder
    // and driver settings still exist. backend_ dangles from then on.
    void TearDown() override { runtime_.reset(); }

    // Call through ASSERT_NO_FATAL_FAILURE.
    void Open(SdlBackend::Options options = Software()) {
        // A second Open ends the first runtime before it creates another backend.
        runtime_.reset();
        std::string whyNot;
        auto backend = SdlBackend::Create(options, &whyNot);
        // This ASSERT returns only from Open. Without ASSERT_NO_FATAL_FAILURE around the call, the
        // test would go on and Backend() would dereference a pointer that was never set for this
        // window.
        ASSERT_NE(backend, nullptr) << whyNot;
        // Taken before the move below, which leaves the local pointer empty. It does not own the
        // backend and is valid only while runtime_ lives.
        backend_ = backend.get();
        RuntimeOptions runtimeOptions;
        runtimeOptions.dataFolder = folder_.Path();
        // A fixed seed keeps runs repeatable.
        runtimeOptions.randomSeed = 7;
        runtime_ = std::make_unique<Runtime>(std::move(backend), runtimeOptions);
        // Whatever the driver said about the new window is not the test's.
        Read();
    }
    SdlBackend& Backend() { return *backend_; }

    // Kept from one Read to the next, unlike the SystemEvents, which start fresh in each call.
    // Tests look here for the pointer and back key after calling Read.
    InputState input_;
    SystemEvents Read() {
        SystemEvents events;
        backend_->ReadInput(input_, events);
        return events;
    }

    // Needs an open window, so call it after Open.
    std::uint32_t WindowId() const { return SDL_GetWindowID(backend_->Window()); }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

    SdlBackend* backend_ = nullptr;
    std::unique_ptr<Runtime> runtime_;

private:
    // Set while the fixture is constructed, before a test body can call Open, because SDL reads
    // these variables when its video and audio start.
    ScopedEnv video_{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
    testing_support::TempFolder folder_;
};

// Builds the event SDL would send for a real button; x and y are window pixels from the top left.
// Passing SDL_TOUCH_MOUSEID as which marks it as made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Finger positions are fractions of the window, not pixels: (0.25, 0.75) in a 540 × 960 window is
// pixel (135, 720) from the top left. SDL_MOUSE_TOUCHID as touch marks an event made from a mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID touch = 1, SDL_FingerID finger = 0) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A repeat other than 0 marks the further key-down events SDL sends while a key is held.
SDL_Event Key(SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    return event;
}

// The window id matters: the backend must react to its own window and ignore others.
SDL_Event Window(Uint8 what, Uint32 windowId) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = windowId;
    return event;
}

SDL_Event Quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

TEST_F(SdlBackendTest, OpensAPortraitWindowWithTheSoftwareRenderer) {
    std::string whyNot;
    {
        const ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
        EXPECT_TRUE(SdlBackend::DisplayAvailable(&whyNot)) << whyNot;
    }
    ASSERT_NO_FATAL_FAILURE(Open());
    SdlBackend& backend = Backend();
    EXPECT_EQ(backend.ScreenWidth(), 540);
    EXPECT_EQ(backend.ScreenHeight(), 960);
    EXPECT_STREQ(SDL_GetWindowTitle(backend.Window()), "Tessaro");
    EXPECT_NE(SDL_GetWindowFlags(backend.Window()) & SDL_WINDOW_RESIZABLE, 0U);
    EXPECT_EQ(backend.RendererName(), "software");
    EXPECT_EQ(backend.Platform(), RuntimePlatform::LinuxPlayer);
    // Scene code asks Screen, not the backend, so the two must agree.
    EXPECT_EQ(Screen::Width(), 540);
}

TEST_F(SdlBackendTest, ATooTallWindowShrinksToTheDisplayKeepingItsShape) {
    SdlBackend::Options options = Software();
    options.fitToDisplay = true;
    options.height = 100000;
    // 56250 / 100000 is exactly 9/16. On a display with 720 usable rows, a height of 720 would
    // need a width of 405.
    options.width = 56250;
    ASSERT_NO_FATAL_FAILURE(Open(options));
    SdlBackend& backend = Backend();
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    EXPECT_LE(backend.ScreenHeight(), usable.h);
    // A lower bound as well, so that a window shrunk far more than necessary does not pass.
    EXPECT_GT(backend.ScreenHeight(), usable.h / 2);
    EXPECT_NEAR(static_cast<double>(backend.ScreenWidth()) / backend.ScreenHeight(), 9.0 / 16.0,
                0.01);
}

TEST_F(SdlBackendTest, WithoutAVideoDriverItSaysWhyAndOpensNothing) {
    // Overrides the fixture's driver for this test only; its end puts "offscreen" back.
    const ScopedEnv video("SDL_VIDEODRIVER", "no-such-driver");
    std::string displayWhy;
    EXPECT_FALSE(SdlBackend::DisplayAvailable(&displayWhy));
    EXPECT_FALSE(displayWhy.empty());
    // Must exist before Create runs, to catch what it logs.
    LogCapture log;
    std::string whyNot;
    EXPECT_EQ(SdlBackend::Create(Software(), &whyNot), nullptr);
    EXPECT_NE(whyNot.find("no display"), std::string::npos) << whyNot;
    EXPECT_TRUE(log.Contains(LogLevel::Info, "no display")) << "an answer, not a fault";
}

// With no display SDL starts its offscreen driver by itself; a window there
// would wait for a player nobody can see.
TEST_F(SdlBackendTest, TheOffscreenDriverCountsAsADisplayOnlyWhenAskedFor) {
    // With no driver named and neither an X11 nor a Wayland display to find, SDL is left to choose
    // by itself.
    const ScopedEnv video("SDL_VIDEODRIVER", nullptr);
    const ScopedEnv x("DISPLAY", nullptr);
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    std::string whyNot;
    EXPECT_FALSE(SdlBackend::DisplayAvailable(&whyNot));
    EXPECT_EQ(SdlBackend::Create(Software(), &whyNot), nullptr);
    EXPECT_NE(whyNot.find("no display"), std::string::npos) << whyNot;

    // A second guard on the same variable. It remembers the unset state and ends first; the guard
    // above then restores the fixture's "offscreen". Declared earlier, it would spoil the checks
    // above.
    const ScopedEnv asked("SDL_VIDEODRIVER", "offscreen");
    EXPECT_TRUE(SdlBackend::DisplayAvailable());
    // The returned backend is not kept, so it is destroyed at the end of this statement.
    EXPECT_NE(SdlBackend::Create(Software()), nullptr);
}

// 600 × 960: the 9:16 view is 540 pixels wide between bars of 30, 48 pixels
// a world unit, world (0, 0) at pixel (300, 480).
TEST_F(SdlBackendTest, DrawsTheSceneLetterboxedAndSavesWhatTheWindowHolds) {
    SdlBackend::Options options = Software();
    options.width = 600;
    ASSERT_NO_FATAL_FAILURE(Open(options));
    SdlBackend& backend = Backend();
    SceneObject& cameraObject = CreateObject("camera");
    cameraObject.SetTag(Camera::MainCameraTag);
    cameraObject.AddComponent<Camera>().SetBackgroundColor({0.25F, 0.25F, 0.25F, 1.0F});
    SceneObject& square = CreateObject("square");
    // At 48 pixels a unit, (-2, 5) is 96 pixels left of and 240 above the centre: pixel (204,
    // 240). World y grows upward, pixel y downward.
    square.transform().SetPosition({-2, 5, 0});
    // One red texel drawn 2 units square.
    square.AddComponent<SpriteRenderer>().SetSprite(
        Sprite::Create(Texture::FromPixels(1, 1, {Red}), {}, {0.5F, 0.5F}, 0.5F));
    // Draws the scene; SaveFrame below then has a finished picture to write.
    runtime_->RunFrame();

    const auto path = Folder() / "window.png";
    ASSERT_TRUE(backend.SaveFrame(path));
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> png(IMG_Load(path.c_str()),
                                                                       SDL_FreeSurface);
    ASSERT_NE(png, nullptr) << IMG_GetError();
    // The file may load in another pixel layout. Converting to RGBA8888 puts red in the top byte
    // of each 32-bit value, so colours can be compared as 0xRRGGBBAA. The smart pointers free both
    // surfaces when a check fails too.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA8888, 0), SDL_FreeSurface);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 600);
    EXPECT_EQ(rgba->h, 960);
    const auto pixel = [&rgba](int x, int y) {
        // The pitch is the length of a row in bytes, which may include padding, so it is divided
        // by 4 to count 32-bit pixels instead of using the width.
        return static_cast<const std::uint32_t*>(rgba->pixels)[y * rgba->pitch / 4 + x];
    };
    // The square is 96 pixels wide, from 156 to 252. Its right edge is 48 from the centre, so 44
    // is inside and 52 outside. The background of 0.25 gives 0.25 × 255 = 63.75, rounded to 0x40.
    // The bars are 30 pixels wide, so columns 10 and 590 fall in them.
    const struct {
        const char* what;
        int x, y;
        std::uint32_t colour;
    } cases[] = {
        {"the square's centre", 300 - 96, 480 - 240, Red},
        {"inside its right edge", 300 - 96 + 44, 480 - 240, Red},
        {"beyond its right edge", 300 - 96 + 52, 480 - 240, 0x404040ff},
        {"the view's centre", 300, 480, 0x404040ff},
        {"the left bar", 10, 480, Black},
        {"the right bar", 590, 100, Black},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(pixel(c.x, c.y)), Hex(c.colour)) << c.what;
}

TEST_F(SdlBackendTest, AResizedWindowIsDrawnAtItsNewSize) {
    ASSERT_NO_FATAL_FAILURE(Open());
    SdlBackend& backend = Backend();
    SDL_SetWindowSize(backend.Window(), 360, 640);
    // The new size is checked only after a frame, which gives the backend its chance to notice the
    // change.
    runtime_->RunFrame();
    EXPECT_EQ(backend.ScreenWidth(), 360);
    EXPECT_EQ(backend.ScreenHeight(), 640);
    const auto path = Folder() / "small.png";
    ASSERT_TRUE(backend.SaveFrame(path));
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> png(IMG_Load(path.c_str()),
                                                                       SDL_FreeSurface);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 360);
    EXPECT_EQ(png->h, 640);
}

// What one frame's input should read.
struct Expect {
    // The defaults describe a quiet frame, so a case names only what differs from it.
    bool down = false;
    bool up = false;
    bool held = false;
    bool back = false;
    // An empty value here is itself checked: the frame must report no change of pause. True means
    // paused, false resumed.
    std::optional<bool> pause = std::nullopt;
    bool quit = false;
    // An empty value here means the position is not checked, unlike an empty pause.
    std::optional<Vector2> position = std::nullopt;
};

// Each case queues its events all at once and then reads frame by frame. A press and release that
// arrive together must still appear in two frames, or game code that looks once a frame would miss
// one of them.
TEST_F(SdlBackendTest, SdlEventsBecomeTheEnginesInputOneChangeAFrame) {
    ASSERT_NO_FATAL_FAILURE(Open());  // 540 × 960
    const Uint32 id = WindowId();
    const Expect none;
    const Expect press{.down = true, .held = true};
    const Expect release{.up = true};
    // Expected positions count y from the bottom: a click at y = 200 reads 960 - 200 = 760, and a
    // finger at (0.25, 0.75) reads (135, 240). Each list ends with a quiet frame, which shows that
    // nothing is left over for the next case. All cases share one backend, so a pointer or pause
    // still in force would carry on.
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<Expect> frames;
    } cases[] = {
        {"a click, y turned up",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), MouseButton(SDL_MOUSEBUTTONUP, 110, 210)},
         {{.down = true, .held = true, .position = Vector2{100, 760}},
          {.up = true, .position = Vector2{110, 750}},
          none}},
        // SDL sends the mouse event it makes of a touch before the touch.
        {"a touch tap and the mouse events SDL makes of it",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERDOWN, 0.25F, 0.75F),
          MouseButton(SDL_MOUSEBUTTONUP, 135, 720, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERUP, 0.25F, 0.75F)},
         {{.down = true, .held = true, .position = Vector2{135, 240}}, release, none}},
        {"a click and the touch events SDL makes of it",
         {Finger(SDL_FINGERDOWN, 0.5F, 0.5F, SDL_MOUSE_TOUCHID),
          MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480),
          Finger(SDL_FINGERUP, 0.5F, 0.5F, SDL_MOUSE_TOUCHID),
          MouseButton(SDL_MOUSEBUTTONUP, 270, 480)},
         {press, release, none}},
        {"mouse events made of touches, alone",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID),
          MouseButton(SDL_MOUSEBUTTONUP, 135, 720, SDL_TOUCH_MOUSEID)},
         {none, none}},
        {"touch events made of clicks, alone",
         {Finger(SDL_FINGERDOWN, 0.5F, 0.5F, SDL_MOUSE_TOUCHID),
          Finger(SDL_FINGERUP, 0.5F, 0.5F, SDL_MOUSE_TOUCHID)},
         {none, none}},
        {"only the first finger counts",
         {Finger(SDL_FINGERDOWN, 0.25F, 0.75F, 1, 0), Finger(SDL_FINGERDOWN, 0.9F, 0.1F, 1, 1),
          MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), Finger(SDL_FINGERUP, 0.9F, 0.1F, 1, 1),
          Finger(SDL_FINGERMOTION, 0.5F, 0.5F, 1, 0), Finger(SDL_FINGERUP, 0.5F, 0.5F, 1, 0)},
         {{.down = true, .held = true, .position = Vector2{135, 240}},
          {.up = true, .position = Vector2{270, 480}},
          none}},
        {"other mouse buttons",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT),
          MouseButton(SDL_MOUSEBUTTONUP, 5, 5, 0, SDL_BUTTON_RIGHT)},
         {none, none}},
        {"Escape, the system's back key, not a held key's repeats, not other keys",
         {Key(SDL_SCANCODE_ESCAPE), Key(SDL_SCANCODE_ESCAPE, 1), Key(SDL_SCANCODE_SPACE)},
         {{.back = true}, none}},
        {"the system's back key", {Key(SDL_SCANCODE_AC_BACK)}, {{.back = true}, none}},
        {"minimised, then restored",
         {Window(SDL_WINDOWEVENT_MINIMIZED, id), Window(SDL_WINDOWEVENT_RESTORED, id)},
         {{.pause = true}, {.pause = false}, none}},
        {"focus lost, then minimised: one pause",
         {Window(SDL_WINDOWEVENT_FOCUS_LOST, id), Window(SDL_WINDOWEVENT_MINIMIZED, id),
          Window(SDL_WINDOWEVENT_RESTORED, id), Window(SDL_WINDOWEVENT_FOCUS_GAINED, id)},
         {{.pause = true}, {.pause = false}, none}},
        {"another window's events", {Window(SDL_WINDOWEVENT_MINIMIZED, id + 1)}, {none}},
        {"quit", {Quit()}, {{.quit = true}, none}},
        {"the window closed", {Window(SDL_WINDOWEVENT_CLOSE, id)}, {{.quit = true}, none}},
    };
    for (const auto& c : cases) {
        // SDL_PushEvent takes a non-const pointer, hence the copy. It returns 1 on success, 0 if a
        // filter dropped the event and a negative number on error, so only 1 will do.
        for (SDL_Event event : c.events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
            const Expect& want = c.frames[frame];
            const SystemEvents events = Read();
            // Frames are numbered from 1 in messages, while the index starts at 0.
            const std::string where = std::string(c.what) + ", frame " + std::to_string(frame + 1);
            EXPECT_EQ(input_.pointerDown, want.down) << where;
            EXPECT_EQ(input_.pointerUp, want.up) << where;
            EXPECT_EQ(input_.pointerHeld, want.held) << where;
            EXPECT_EQ(input_.backKeyDown, want.back) << where;
            EXPECT_EQ(events.pause, want.pause) << where;
            EXPECT_EQ(events.quit, want.quit) << where;
            // Compared only where the case gives one; the pointer may rest anywhere in other
            // frames.
            if (want.position) {
                EXPECT_FLOAT_EQ(input_.pointerPosition.x, want.position->x) << where;
                EXPECT_FLOAT_EQ(input_.pointerPosition.y, want.position->y) << where;
            }
        }
    }
}

TEST_F(SdlBackendTest, TheFrameSeesAPushedClickAndAQuit) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Pixel row 960 - 300 = 660 from the top reads as y = 300 from the bottom. The click and the
    // quit are different kinds of event, so one frame must deliver both.
    SDL_Event events[] = {MouseButton(SDL_MOUSEBUTTONDOWN, 270, 960 - 300), Quit()};
    for (SDL_Event& event : events) SDL_PushEvent(&event);
    runtime_->RunFrame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, 300.0F);
    EXPECT_TRUE(runtime_->QuitRequested());
}

TEST_F(SdlBackendTest, FramesTakeRealTimeWithinTheEnginesBounds) {
    ASSERT_NO_FATAL_FAILURE(Open());
    SdlBackend& backend = Backend();
    // A wait for the display would add to the durations below, so the test stops if vsync is on.
    ASSERT_FALSE(backend.VsyncInForce());  // the software renderer does not wait
    // The first frame does not count the loading before it.
    SDL_Delay(50);
    // The first call must return exactly one fixed step, whatever time has passed since the window
    // opened.
    EXPECT_EQ(backend.NextFrameDuration(), Runtime::FixedStep);
    // A stall is cut to the longest frame the engine takes.
    SDL_Delay(400);
    // An exact match, so the 400 ms stall has to be longer than MaxFrameDuration; raise the delay
    // if that limit grows.
    EXPECT_EQ(backend.NextFrameDuration(), Runtime::MaxFrameDuration);
    // Without vsync, the target frame rate paces the frames.
    backend.SetTargetFrameRate(25);
    // 25 frames a second is 40 ms a frame. The calls follow each other with no work between them,
    // so the backend itself must wait. DueTolerance allows it to finish slightly early.
    for (int i = 0; i < 3; ++i) {
        const Ticks duration = backend.NextFrameDuration();
        EXPECT_GE(duration, TicksPerSecond / 25 - DueTolerance);
        EXPECT_LT(duration, Runtime::MaxFrameDuration);
    }
    const double before = backend.RealTimeSeconds();
    const std::int32_t ticksBefore = backend.TickCountMs();
    SDL_Delay(20);
    // The 20 ms delay is checked against 19, leaving a millisecond for rounding in the clocks.
    EXPECT_GE(backend.RealTimeSeconds() - before, 0.019);
    EXPECT_GE(backend.TickCountMs() - ticksBefore, 19);
}

TEST_F(SdlBackendTest, SoundPlaysThroughTheMixer) {
    ASSERT_NO_FATAL_FAILURE(Open());
    SdlBackend& backend = Backend();
    // Opens without a sound card because the fixture chose the dummy audio driver.
    ASSERT_TRUE(backend.AudioMixer().IsOpen());
    // A twentieth of a second of mono sound.
    std::vector<std::int16_t> samples(AudioClip::SampleRate / 20);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A sawtooth that rises from 0 to 49 × 300 = 14700 and starts again, well within 16 bits.
        samples[i] = static_cast<std::int16_t>((i % 50) * 300);
    }
    AudioPlay play;
    play.voice = 5;
    play.clip = AudioClip::FromSamples(std::move(samples), 1, AudioClip::SampleRate, "tone");
    play.loop = true;  // so that nothing hangs on how fast the dummy device drains
    backend.PlayAudio(play);
    EXPECT_TRUE(backend.AudioMixer().IsVoicePlaying(5));
    // Changing the volume must leave the voice playing; only StopAudio may end it.
    backend.SetAudioVolume(5, 0.3F, true);
    EXPECT_TRUE(backend.AudioMixer().IsVoicePlaying(5));
    backend.StopAudio(5);
    EXPECT_FALSE(backend.AudioMixer().IsVoicePlaying(5));
}

TEST_F(SdlBackendTest, SoundsAskedForBeforeTheFirstFrameStartWithIt) {
    ASSERT_NO_FATAL_FAILURE(Open());
    SdlBackend& backend = Backend();
    const auto tone =
        AudioClip::FromSamples(std::vector<std::int16_t>(AudioClip::SampleRate / 20, 900), 1,
                               AudioClip::SampleRate, "tone");
    AudioPlay music;
    music.voice = 1;
    music.clip = tone;
    music.loop = true;
    // A copy, so both voices share one clip and the loop setting and differ only in the number.
    // Looping matters here: a 50 ms clip could otherwise end before the checks.
    AudioPlay cancelled = music;
    cancelled.voice = 2;
    backend.PlayAudio(music);
    backend.PlayAudio(cancelled);
    backend.SetAudioVolume(1, 0.5F, false);
    // Stopped before any frame is drawn, so voice 2 must not come up when the first one is.
    backend.StopAudio(2);
    backend.Draw();
    EXPECT_TRUE(backend.AudioMixer().IsVoicePlaying(1));
    EXPECT_FALSE(backend.AudioMixer().IsVoicePlaying(2));
    // The total also rules out a sound started twice or under another voice number.
    EXPECT_EQ(backend.AudioMixer().PlayingVoiceCount(), 1);
}

}  // namespace
