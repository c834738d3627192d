#include "engine/backend/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/render_frame.h"
#include "engine/render/sdl_surface_deleter.h"
#include "render/image_library.h"

namespace engine {
namespace {

constexpr const char* Module = "window";

// Room left for the title bar and the window's frame.
constexpr float DisplayShare = 0.9F;

void FitToDisplay(SdlBackend::Options& options) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const float scale = std::min(
        {1.0F, DisplayShare * static_cast<float>(usable.w) / static_cast<float>(options.width),
         DisplayShare * static_cast<float>(usable.h) / static_cast<float>(options.height)});
    if (scale >= 1.0F) return;
    options.width = std::max(1, static_cast<int>(static_cast<float>(options.width) * scale));
    options.height = std::max(1, static_cast<int>(static_cast<float>(options.height) * scale));
}

}  // namespace

namespace {

// SDL falls back to its offscreen or dummy driver when there is no display;
// a window there shows nobody anything, so it counts only when asked for.
std::optional<std::string> OnlyInvisibleDriver() {
    const char* current = SDL_GetCurrentVideoDriver();
    if (!current) return std::nullopt;
    const std::string_view driver = current;
    if (driver != "offscreen" && driver != "dummy") return std::nullopt;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && driver == asked) return std::nullopt;
    return "only SDL's " + std::string(driver) + " video driver is available";
}

}  // namespace

bool SdlBackend::DisplayAvailable(std::string* whyNot) {
    const SdlSubsystem video(SDL_INIT_VIDEO);
    if (!video.Started()) {
        if (whyNot) *whyNot = video.Failure();
        return false;
    }
    if (const auto invisible = OnlyInvisibleDriver()) {
        if (whyNot) *whyNot = *invisible;
        return false;
    }
    return true;
}

std::unique_ptr<SdlBackend> SdlBackend::Create(Options options, std::string* whyNot) {
    const auto fail = [whyNot](std::string reason) -> std::unique_ptr<SdlBackend> {
        Log::Error(Module, reason);
        if (whyNot) *whyNot = std::move(reason);
        return nullptr;
    };
    // The system's back button comes as a key instead of closing the game.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SdlSubsystem video(SDL_INIT_VIDEO);
    // No display is an answer, not a fault: the caller says so and goes on without a window.
    std::string noDisplay;
    if (!video.Started()) noDisplay = video.Failure();
    if (const auto invisible = video.Started() ? OnlyInvisibleDriver() : std::nullopt)
        noDisplay = *invisible;
    if (!noDisplay.empty()) {
        Log::Info(Module, "no display to open a window on: " + noDisplay);
        if (whyNot) *whyNot = "no display to open a window on: " + noDisplay;
        return nullptr;
    }
    if (options.width <= 0 || options.height <= 0) {
        const Options defaults;
        Log::Warning(Module, "a window of " + std::to_string(options.width) + " x " +
                                 std::to_string(options.height) + " cannot be opened, using " +
                                 std::to_string(defaults.width) + " x " +
                                 std::to_string(defaults.height));
        options.width = defaults.width;
        options.height = defaults.height;
    }
    if (options.fitToDisplay) FitToDisplay(options);
    const int x =
        options.position ? options.position->first : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y =
        options.position ? options.position->second : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    SdlWindowPtr window(SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) return fail(std::string("cannot open the window: ") + SDL_GetError());
    SdlRendererPtr renderer;
    if (!options.softwareRenderer) {
        const Uint32 flags =
            SDL_RENDERER_ACCELERATED | (options.vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0U);
        renderer.reset(SDL_CreateRenderer(window.get(), -1, flags));
        if (!renderer) {
            Log::Info(Module, std::string("no hardware renderer (") + SDL_GetError() +
                                  "), drawing in software");
        }
    }
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    // Typing is never asked for; on phones this keeps the keyboard hidden.
    SDL_StopTextInput();
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(options), std::move(video),
                                                      std::move(window), std::move(renderer)));
}

SdlBackend::SdlBackend(Options options, SdlSubsystem video, SdlWindowPtr window,
                       SdlRendererPtr renderer)
    : options_(std::move(options)),
      video_(std::move(video)),
      window_(std::move(window)),
      renderer_(std::move(renderer)),
      counterFrequency_(std::max<std::uint64_t>(1, SDL_GetPerformanceFrequency())),
      startCounter_(SDL_GetPerformanceCounter()),
      lastFrameCounter_(startCounter_) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
        // The software renderer claims vsync but presents at once.
        vsync_ = options_.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
    RefreshSize();
    Log::Info(Module, "window of " + std::to_string(pixelWidth_) + " x " +
                          std::to_string(pixelHeight_) + " pixels, drawn by " + RendererName() +
                          (vsync_ ? " with vsync" : ""));
}

SdlBackend::~SdlBackend() = default;

std::string SdlBackend::RendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || !info.name) return {};
    return info.name;
}

RuntimePlatform SdlBackend::Platform() const {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__IPHONEOS__)
    return RuntimePlatform::IPhonePlayer;
#elif defined(__EMSCRIPTEN__)
    return RuntimePlatform::WebGLPlayer;
#elif defined(__MACOSX__)
    return RuntimePlatform::OSXPlayer;
#elif defined(__WIN32__)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

void SdlBackend::RefreshSize() {
    int width = 0;
    int height = 0;
    // A minimised window may report nothing; keep the last real size.
    if (SDL_GetRendererOutputSize(renderer_.get(), &width, &height) == 0 && width > 0 &&
        height > 0) {
        pixelWidth_ = width;
        pixelHeight_ = height;
    }
}

void SdlBackend::Tap(Vector2 screenPosition) {
    const SdlEventReader::Geometry g = Geometry();
    // Screen pixels (y up) back to the window's points (y down).
    const int x = static_cast<int>(screenPosition.x * static_cast<float>(g.windowWidth) /
                                   static_cast<float>(g.pixelWidth));
    const int y =
        static_cast<int>((static_cast<float>(g.pixelHeight) - screenPosition.y) *
                         static_cast<float>(g.windowHeight) / static_cast<float>(g.pixelHeight));
    for (const std::uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = g.windowId;
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
}

bool SdlBackend::HasPendingInput() const {
    if (events_.HasQueuedPointer()) return true;
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP) > 0;
}

SdlEventReader::Geometry SdlBackend::Geometry() const {
    SdlEventReader::Geometry geometry;
    geometry.windowId = SDL_GetWindowID(window_.get());
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    geometry.windowWidth = width > 0 ? width : std::max(1, pixelWidth_);
    geometry.windowHeight = height > 0 ? height : std::max(1, pixelHeight_);
    geometry.pixelWidth = std::max(1, pixelWidth_);
    geometry.pixelHeight = std::max(1, pixelHeight_);
    return geometry;
}

void SdlBackend::WaitForTargetFrameRate() const {
#ifdef __EMSCRIPTEN__
    // The browser calls each frame when it draws: waiting here would only
    // hold up its page.
    return;
#endif
    // A minimised window may present at once even with vsync on.
    const bool minimised = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0;
    if (vsync_ && !minimised) return;
    const int rate = targetFrameRate_ > 0 ? targetFrameRate_ : options_.defaultFrameRate;
    if (rate <= 0) return;
    const std::uint64_t due =
        lastFrameCounter_ + counterFrequency_ / static_cast<std::uint64_t>(rate);
    for (std::uint64_t now = SDL_GetPerformanceCounter(); now < due;
         now = SDL_GetPerformanceCounter()) {
        const double seconds =
            static_cast<double>(due - now) / static_cast<double>(counterFrequency_);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
}

Ticks SdlBackend::NextFrameDuration() {
    // Nothing has been shown yet to pace the first frame against.
    if (!firstFrame_) WaitForTargetFrameRate();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const std::uint64_t elapsed = now - lastFrameCounter_;
    lastFrameCounter_ = now;
    // The first frame would otherwise cover all the loading before it.
    if (std::exchange(firstFrame_, false)) return Runtime::FixedStep;
    const double seconds = static_cast<double>(elapsed) / static_cast<double>(counterFrequency_);
    const double limit = TicksToSeconds(Runtime::MaxFrameDuration);
    if (seconds >= limit) {
        owed_ = 0;
        return Runtime::MaxFrameDuration;
    }
    return FrameQuantum::Take(SecondsToTicks(seconds), owed_);
}

Ticks FrameQuantum::Take(Ticks measured, Ticks& owed) {
    // Whole milliseconds, the rest carried to the next frame: game time keeps
    // to the clock within half a millisecond, and frames paced by a display
    // come in a few repeating lengths, which a replay keeps in a bit each.
    const Ticks due = measured + owed;
    const Ticks whole =
        std::max<Ticks>(Millisecond, (due + Millisecond / 2) / Millisecond * Millisecond);
    owed = std::clamp<Ticks>(due - whole, -Millisecond, Millisecond);
    return whole;
}

void SdlBackend::ReadInput(InputState& input, SystemEvents& events) {
    // The frame after the first one shown: the sounds asked for so far (the
    // music among them, decoded as it starts) wait no longer than that.
    if (presented_ && !mixer_) AudioMixer();
    // Pumping first lets a resize reach the renderer before positions are converted.
    SDL_PumpEvents();
    RefreshSize();
    const SdlEventReader::Geometry geometry = Geometry();
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) events_.Take(event, geometry);
    events_.Apply(input, events);
}

void SdlBackend::Draw() {
    RefreshSize();
    RenderFrame(renderer_.get(), pixelWidth_, pixelHeight_);
    SDL_RenderPresent(renderer_.get());
    presented_ = true;
}

Mixer& SdlBackend::AudioMixer() {
    if (!mixer_) {
        mixer_.emplace();
        for (const AudioPlay& play : earlyPlays_) mixer_->Play(play);
        earlyPlays_.clear();
    }
    return *mixer_;
}

void SdlBackend::PlayAudio(const AudioPlay& play) {
    if (mixer_) {
        mixer_->Play(play);
    } else {
        earlyPlays_.push_back(play);
    }
}

void SdlBackend::StopAudio(std::uint64_t voice) {
    if (mixer_) {
        mixer_->Stop(voice);
    } else {
        std::erase_if(earlyPlays_, [voice](const AudioPlay& play) { return play.voice == voice; });
    }
}

void SdlBackend::SetAudioVolume(std::uint64_t voice, float volume, bool muted) {
    if (mixer_) {
        mixer_->SetVolume(voice, volume, muted);
        return;
    }
    for (AudioPlay& play : earlyPlays_) {
        if (play.voice != voice) continue;
        play.volume = volume;
        play.muted = muted;
    }
}

bool SdlBackend::SaveFrame(const std::filesystem::path& pngPath) {
    RefreshSize();
    RenderFrame(renderer_.get(), pixelWidth_, pixelHeight_);
    // Bytes R, G, B, A in memory: what a PNG holds.
    const SdlSurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_ABGR8888));
    if (!surface) {
        Log::Error(Module, std::string("cannot make a surface for the frame: ") + SDL_GetError());
        return false;
    }
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels,
                             surface->pitch) != 0) {
        Log::Error(Module, std::string("cannot read the window's pixels: ") + SDL_GetError());
        return false;
    }
    std::string error;
    const ImageLibrary* image = ImageLibrary::Get(error);
    if (!image || image->SavePng(surface.get(), pngPath.c_str()) != 0) {
        Log::Error(Module, "cannot write the frame to " + pngPath.string() + ": " +
                               (image ? SDL_GetError() : error));
        return false;
    }
    return true;
}

void SdlBackend::OpenUrl(std::string_view url) {
    const std::string link(url);
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log::Warning(Module, "cannot open " + link + ": " + SDL_GetError());
    }
}

double SdlBackend::RealTimeSeconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(counterFrequency_);
}

std::int32_t SdlBackend::TickCountMs() const {
    // Wraps like a 32-bit counter, as the game expects of a tick count.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(SDL_GetTicks64()));
}

}  // namespace engine
