#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/backend.h"

union SDL_Event;

namespace engine {

// Turns SDL's events into the engine's input. The primary pointer is mouse
// button 1 or the first finger down, whichever came first; the other of a
// real touch's pair (SDL makes a mouse event of every touch, and may make a
// touch of every click) is dropped, so a tap presses once. Presses, releases
// and pauses apply one a frame, in order, as the headless backend feeds them:
// a tap read in one frame is a press in it and a release in the next. The
// pointer moves only while it is down.
class SdlEventReader {
public:
    // Where the events land: the window in SDL's coordinates (points) and its
    // drawable in pixels, which differ on high-DPI screens.
    struct Geometry {
        std::uint32_t windowId = 0;
        int windowWidth = 1;
        int windowHeight = 1;
        int pixelWidth = 1;
        int pixelHeight = 1;
    };

    void Take(const SDL_Event& event, const Geometry& geometry);
    // The input of the frame about to run, from what was taken so far.
    void Apply(InputState& input, SystemEvents& events);
    // Pointer changes taken but not yet applied.
    bool HasQueuedPointer() const { return !pointer_.empty(); }
    // Keys pressed since the last call (SDL scancodes), for tools that take
    // keys beyond the back key (the replay player).
    std::vector<int> TakeKeysPressed() { return std::exchange(keys_, {}); }

private:
    enum class Owner { None, Mouse, Finger };
    enum class Change { Move, Press, Release };
    struct PointerChange {
        Change change;
        Vector2 position;
    };

    void Queue(Change change, Vector2 position);
    void QueuePause(bool paused);

    Owner owner_ = Owner::None;
    std::int64_t touchId_ = 0;
    std::int64_t fingerId_ = 0;
    std::deque<PointerChange> pointer_;
    std::deque<bool> pauses_;
    bool paused_ = false;  // as last queued
    bool backKey_ = false;
    std::vector<int> keys_;
    bool quit_ = false;
};

}  // namespace engine
