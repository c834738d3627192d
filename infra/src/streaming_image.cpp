/*
 * Streams one picture at Start and lays it over the image of the same object. A failed load leaves
 * initialized false, as only the success callback sets it.
 */
#include "infra/streaming_image.h"

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "infra/stream_sprite_loader.h"

namespace tessaro {

void StreamingImage::Start() {
    if (!initialized) StartRoutine(LoadImage());
}

engine::Routine StreamingImage::LoadImage() {
    const engine::Ref<engine::Image> image = GetComponent<engine::Image>();
    engine::Routine load =
        StreamSpriteLoader::Load(path, [this, image](std::shared_ptr<engine::Sprite> sprite) {
            // Tested on delivery, since the image may be gone by then.
            if (image) image->SetOverrideSprite(std::move(sprite));
            initialized = true;
        });
    co_await load;
}

}  // namespace tessaro
