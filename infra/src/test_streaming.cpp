/*
 * Streams one picture at Start through the same loader as the other streaming behaviours, then
 * logs its name and size and shows it. No failure callback is passed, so a failed load shows only
 * in the loader's own error log.
 */
#include "infra/test_streaming.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/rect_int.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "infra/stream_sprite_loader.h"

namespace tessaro {

void TestStreaming::Start() { StartRoutine(LoadImage()); }

engine::Routine TestStreaming::LoadImage() {
    const engine::Ref<engine::Image> image = GetComponent<engine::Image>();
    engine::Routine load =
        StreamSpriteLoader::Load(path, [image](std::shared_ptr<engine::Sprite> sprite) {
            // Size and name are read first, because the move below empties the pointer. The log
            // line appears even when the object has no image.
            const engine::RectInt rect = sprite->Rect();
            engine::Log::Info("infra", "Streamed sprite " + sprite->Name() + " (" +
                                           std::to_string(rect.width) + " x " +
                                           std::to_string(rect.height) + ")");
            if (image) image->SetOverrideSprite(std::move(sprite));
        });
    co_await load;
}

}  // namespace tessaro
