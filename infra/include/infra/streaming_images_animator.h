#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "infra/streaming_images_animation_frame.h"

namespace tessaro {

// Loads the packaged pictures of its frames once, then shows the frames one
// after another, each for its duration, over and over.
class StreamingImagesAnimator : public engine::Behaviour {
public:
    std::vector<StreamingImagesAnimationFrame> frames;
    // Every item's sprite has been loaded.
    bool initialized = false;
    // The frame whose first item UpdateNextFramePath changed last.
    int index = 0;

    // The path updates do not reload by themselves: ReInit does.
    void UpdateFirstFramePath(const std::string& path);
    void UpdateNextFramePath(const std::string& path);
    void ReInit();
    // From the first frame, with the sprites already loaded.
    void Restart();

protected:
    void OnEnable() override;

private:
    engine::Routine LoadFrames(bool animate);
    engine::Routine Animate();
    // The first item of frame i, or nullptr (logged) when there is none.
    StreamingImagesAnimationFrame::FrameItem* FirstItem(int i);
};

}  // namespace tessaro
