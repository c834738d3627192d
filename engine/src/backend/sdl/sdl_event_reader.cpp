#include "engine/backend/sdl/sdl_event_reader.h"

#include <SDL.h>

#include <utility>

namespace engine {
namespace {

// The engine's pointer: output pixels, origin bottom-left, y up.
Vector2 FromWindow(float x, float y, const SdlEventReader::Geometry& g) {
    const float scaleX = static_cast<float>(g.pixelWidth) / static_cast<float>(g.windowWidth);
    const float scaleY = static_cast<float>(g.pixelHeight) / static_cast<float>(g.windowHeight);
    return {x * scaleX, static_cast<float>(g.pixelHeight) - y * scaleY};
}

// Fingers report where they are as a share of the window.
Vector2 FromTouch(float x, float y, const SdlEventReader::Geometry& g) {
    return {x * static_cast<float>(g.pixelWidth), (1.0F - y) * static_cast<float>(g.pixelHeight)};
}

bool IsBackKey(const SDL_KeyboardEvent& key) {
    return key.repeat == 0 && (key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                               key.keysym.scancode == SDL_SCANCODE_AC_BACK);
}

}  // namespace

void SdlEventReader::Queue(Change change, Vector2 position) {
    pointer_.push_back({change, position});
}

void SdlEventReader::QueuePause(bool paused) {
    // Losing focus and then being minimised is one trip to the background.
    if (paused == paused_) return;
    paused_ = paused;
    pauses_.push_back(paused);
}

void SdlEventReader::Take(const SDL_Event& event, const Geometry& geometry) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return;
            if (owner_ != Owner::None) return;
            owner_ = Owner::Mouse;
            Queue(Change::Press, FromWindow(static_cast<float>(event.button.x),
                                            static_cast<float>(event.button.y), geometry));
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return;
            if (owner_ != Owner::Mouse) return;
            owner_ = Owner::None;
            Queue(Change::Release, FromWindow(static_cast<float>(event.button.x),
                                              static_cast<float>(event.button.y), geometry));
            return;
        case SDL_MOUSEMOTION:
            // Only a drag moves the pointer: a finger has no hover, and a
            // mouse passing over the window would fill a replay with moves
            // that nothing reads.
            if (event.motion.which == SDL_TOUCH_MOUSEID || owner_ != Owner::Mouse) return;
            Queue(Change::Move, FromWindow(static_cast<float>(event.motion.x),
                                           static_cast<float>(event.motion.y), geometry));
            return;
        case SDL_FINGERDOWN:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::None) return;
            owner_ = Owner::Finger;
            touchId_ = event.tfinger.touchId;
            fingerId_ = event.tfinger.fingerId;
            Queue(Change::Press, FromTouch(event.tfinger.x, event.tfinger.y, geometry));
            return;
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const bool primary = owner_ == Owner::Finger && event.tfinger.touchId == touchId_ &&
                                 event.tfinger.fingerId == fingerId_;
            if (!primary) return;
            const bool up = event.type == SDL_FINGERUP;
            if (up) owner_ = Owner::None;
            Queue(up ? Change::Release : Change::Move,
                  FromTouch(event.tfinger.x, event.tfinger.y, geometry));
            return;
        }
        case SDL_KEYDOWN:
            if (IsBackKey(event.key)) backKey_ = true;
            // Bounded: a tool that never asks must not grow it.
            if (event.key.repeat == 0 && keys_.size() < 64)
                keys_.push_back(event.key.keysym.scancode);
            return;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != geometry.windowId) return;
            switch (event.window.event) {
#ifdef __EMSCRIPTEN__
                // A browser tab put away and back. (A desktop window is
                // hidden and shown as it opens: that is no trip away.)
                case SDL_WINDOWEVENT_HIDDEN: QueuePause(true); return;
                case SDL_WINDOWEVENT_SHOWN: QueuePause(false); return;
#endif
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST: QueuePause(true); return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: QueuePause(false); return;
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; return;
                default: return;
            }
        case SDL_APP_WILLENTERBACKGROUND: QueuePause(true); return;
        case SDL_APP_DIDENTERFOREGROUND: QueuePause(false); return;
        case SDL_QUIT: quit_ = true; return;
        default: return;
    }
}

void SdlEventReader::Apply(InputState& input, SystemEvents& events) {
    input.pointerDown = false;
    input.pointerUp = false;
    input.backKeyDown = std::exchange(backKey_, false);
    // Moves up to the next press or release, and that one; what follows it
    // waits for the next frame, so a press reads where it happened.
    while (!pointer_.empty()) {
        const PointerChange next = pointer_.front();
        pointer_.pop_front();
        input.pointerPosition = next.position;
        if (next.change == Change::Move) continue;
        const bool press = next.change == Change::Press;
        input.pointerDown = press;
        input.pointerUp = !press;
        input.pointerHeld = press;
        break;
    }
    if (!pauses_.empty()) {
        events.pause = pauses_.front();
        pauses_.pop_front();
    }
    if (std::exchange(quit_, false)) events.quit = true;
}

}  // namespace engine
