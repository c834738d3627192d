#include "infra/streaming_images.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/data.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "infra/stream_sprite_loader.h"

namespace tessaro {

void StreamingImages::OnEnable() {
    StopAllRoutines();
    StartRoutine(Slideshow());
}

engine::Routine StreamingImages::Slideshow() {
    const engine::Ref<engine::Image> image = GetComponent<engine::Image>();
    if (!initialized) {
        if (!paths.empty()) engine::Log::Info("hud", paths.front());
        engine::Routine load = StreamSpriteLoader::Load(
            paths, [this](std::vector<std::shared_ptr<engine::Sprite>> loaded) {
                sprites = std::move(loaded);
            });
        co_await load;
        initialized = true;
    }
    if (sprites.empty()) {
        // Nothing to cycle through: the image keeps what it showed.
        engine::Log::Warning(
            "hud", "StreamingImages on " + sceneObject().Name() + " has no picture to show");
        co_return;
    }
    std::int32_t index = 0;
    // The list is public, so its size is read again for every picture.
    while (!sprites.empty()) {
        const auto count = static_cast<std::int32_t>(sprites.size());
        if (image) image->SetOverrideSprite(sprites[static_cast<std::size_t>(index % count)]);
        co_await engine::WaitForSeconds(delay);
        // Wrapped, so the slideshow can run for ever.
        index = randomSprite ? Data::GetRandomNumber(0, static_cast<std::int32_t>(sprites.size()))
                             : (index + 1) % count;
    }
}

}  // namespace tessaro
