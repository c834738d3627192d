#include "infra/stream_image_setter.h"

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "infra/stream_sprite_loader.h"

namespace tessaro {

engine::Routine StreamImageSetter::LoadAndSet() {
    // Another behaviour may run this routine, so it holds nothing of the setter.
    const engine::Ref<engine::Image> target = img;
    engine::Routine load =
        StreamSpriteLoader::Load(path, [target](std::shared_ptr<engine::Sprite> sprite) {
            if (target) target->SetOverrideSprite(std::move(sprite));
        });
    co_await load;
}

}  // namespace tessaro
