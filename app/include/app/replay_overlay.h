#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/vector2.h"
#include "engine/render/rect_int.h"
#include "engine/render/render_passes.h"
#include "engine/ui/rect.h"

namespace engine {
class RenderContext;
class ScreenPainter;
class Sprite;
}  // namespace engine

namespace tessaro::app {

// What the replay player shows over the replayed frames: a bar with the
// pause button, the match clock on a progress bar and the speed, and, once
// the match is over, "Watch again" and "Close". A render pass of its own draws
// it after each frame with its own pictures and fonts, so the replayed match
// holds nothing of it and draws as it did.
class ReplayOverlay {
public:
    // What a tap on the overlay asks for.
    enum class Control { None, PauseOrPlay, Speed, WatchAgain, Close };

    // What it shows; the player sets it before each frame is drawn.
    struct Shown {
        // Over the view, where the screen leaves room: which match this is.
        std::string title;
        bool paused = false;
        int speed = 1;
        // The match's clock and the match's length, in seconds.
        double clock = 0.0;
        double length = 0.0;
        bool ended = false;
        // Said above the end choice: why the replay stopped early, if it did.
        std::string endNote;
    };

    // Where its parts lie on a screen, in pixels (origin bottom-left, y up).
    struct Layout {
        // Screen pixels to a reference pixel of the game's 1080 × 1920 view.
        float unit = 1.0f;
        engine::Rect bar, button, speed;
        // The clock's words start at `clock`; they and the track share `track`.
        engine::Rect clock, track;
        engine::Rect pausedBadge;
        // The end: a panel with the choice, grown by the note's row when there is a note.
        engine::Rect endPanel, note, watchAgain, close;
        // The band above the view, empty where the screen has the game's shape.
        engine::Rect title;
    };

    // Pictures and fonts from the game's resources folder.
    explicit ReplayOverlay(const std::filesystem::path& resources);
    ~ReplayOverlay();
    ReplayOverlay(const ReplayOverlay&) = delete;
    ReplayOverlay& operator=(const ReplayOverlay&) = delete;

    void Show(Shown shown) { shown_ = std::move(shown); }
    const Shown& Showing() const { return shown_; }

    // The control under the pointer on a screen of width × height pixels;
    // only the end choice once the match is over.
    Control At(engine::Vector2 pointer, int width, int height) const;
    // Laid out over the game's 9:16 view on the screen.
    static Layout LayOut(const engine::RectInt& view);
    // The game's view is this many reference pixels high, whatever its size.
    static constexpr float ReferenceHeight = 1920.0f;
    // The height of the band a screen needs below the game's view to hold
    // the bar, in the view's reference pixels.
    static float BandHeight();

    // The next frame drawn is kept as it is before the overlay goes over it,
    // and shown under the end choice from then on: the last recorded frame
    // hands the score in behind the game's loading shield.
    void KeepNextFrame() { keepNext_ = true; }
    bool HoldsFrame() const { return kept_ != nullptr; }
    void ForgetFrame();

    // "0:42 / 2:00".
    static std::string ClockText(double clock, double length);
    // "2×".
    static std::string SpeedText(int speed);

private:
    void Draw(const engine::RenderContext& context);
    void Keep(const engine::RenderContext& context);
    void DrawBar(const engine::RenderContext& context, const Layout& layout);
    void DrawPausedBadge(const engine::RenderContext& context, const Layout& layout);
    void DrawEnd(const engine::RenderContext& context, const Layout& layout);

    std::unique_ptr<engine::ScreenPainter> painter_;
    std::shared_ptr<engine::Sprite> panel_, round_, pause_, track_, fill_, button_, secondary_;
    Shown shown_;
    bool keepNext_ = false;
    std::shared_ptr<engine::Sprite> kept_;
    engine::RenderPasses::Token pass_ = 0;
};

}  // namespace tessaro::app
