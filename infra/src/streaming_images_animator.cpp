/*
 * Runs in two phases, each a routine: LoadFrames fills the sprite of every item in turn, then
 * starts Animate, which loops over the frames. The initialized flag links them: OnEnable goes
 * straight to Animate when it is set and loads first when it is not. To swap pictures, call
 * UpdateFirstFramePath, then UpdateNextFramePath for each following frame, then ReInit.
 */
#include "infra/streaming_images_animator.h"

#include <cstddef>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "infra/stream_sprite_loader.h"

namespace tessaro {

void StreamingImagesAnimator::OnEnable() {
    if (!initialized) {
        StartRoutine(LoadFrames(true));
        return;
    }
    // Ends an earlier Animate, so that two loops never set the same images in turn.
    StopAllRoutines();
    StartRoutine(Animate());
}

StreamingImagesAnimationFrame::FrameItem* StreamingImagesAnimator::FirstItem(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= frames.size() ||
        frames[static_cast<std::size_t>(i)].items.empty()) {
        engine::Log::Error("infra", "StreamingImagesAnimator on " + sceneObject().Name() +
                                        " has no frame " + std::to_string(i) +
                                        " with an item to change");
        return nullptr;
    }
    return &frames[static_cast<std::size_t>(i)].items.front();
}

void StreamingImagesAnimator::UpdateFirstFramePath(const std::string& path) {
    StreamingImagesAnimationFrame::FrameItem* const item = FirstItem(0);
    if (!item) return;
    // Makes the next OnEnable load again, even if ReInit is not called before it.
    initialized = false;
    index = 0;
    item->path = path;
}

void StreamingImagesAnimator::UpdateNextFramePath(const std::string& path) {
    // With index 0 this changes frame 1, the next call frame 2. When there is no such frame, index
    // and initialized stay as they were.
    StreamingImagesAnimationFrame::FrameItem* const item = FirstItem(index + 1);
    if (!item) return;
    initialized = false;
    index += 1;
    item->path = path;
}

void StreamingImagesAnimator::ReInit() {
    StopAllRoutines();
    StartRoutine(LoadFrames(true));
}

void StreamingImagesAnimator::Restart() {
    // This ends a running load too, leaving initialized false, so call it once loading is done.
    StopAllRoutines();
    StartRoutine(Animate());
}

engine::Routine StreamingImagesAnimator::LoadFrames(bool animate) {
    // Cleared for the whole load, so one that is stopped halfway starts over at the next OnEnable.
    initialized = false;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (std::size_t i = 0; i < frames[f].items.size(); ++i) {
            // A missing picture leaves the item's previous sprite in place.
            engine::Routine load = StreamSpriteLoader::Load(
                frames[f].items[i].path, [this, f, i](std::shared_ptr<engine::Sprite> sprite) {
                    // The public list may have shrunk during the load, so both indices are tested
                    // again before the write.
                    if (f < frames.size() && i < frames[f].items.size()) {
                        frames[f].items[i].sprite = std::move(sprite);
                    }
                });
            co_await load;
        }
    }
    // Set even when some pictures failed; those are not tried again until something clears the
    // flag.
    initialized = true;
    if (animate) StartRoutine(Animate());
}

engine::Routine StreamingImagesAnimator::Animate() {
    while (true) {
        // Without frames this loop would never wait.
        if (frames.empty()) co_return;
        // By index: the list may change while a frame is held.
        for (std::size_t f = 0; f < frames.size(); ++f) {
            // Nothing waits inside this loop, so all items of a frame change together.
            for (const auto& item : frames[f].items) {
                if (item.view) item.view->SetOverrideSprite(item.sprite);
            }
            co_await engine::WaitForSeconds(frames[f].duration);
        }
    }
}

}  // namespace tessaro
