#include "hud/background_view.h"

#include <cstddef>
#include <cstdint>

#include "core/data.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "infra/stream_image_setter.h"

namespace tessaro {

void BackgroundView::Awake() {
    // Drawn even when nothing can be shown, so that the shared draws of a
    // match come in the same order whatever the scene holds.
    const std::int32_t index =
        Data::GetRandomNumber(0, static_cast<std::int32_t>(backgrounds.size()));
    if (index < 0 || static_cast<std::size_t>(index) >= backgrounds.size() ||
        !backgrounds[static_cast<std::size_t>(index)] || !streamImageSetter) {
        engine::Log::Warning("hud", "BackgroundView on " + sceneObject().Name() +
                                        " has no background or no image setter");
        return;
    }
    const std::shared_ptr<engine::Sprite>& background =
        backgrounds[static_cast<std::size_t>(index)];
    if (streamImageSetter->img) streamImageSetter->img->SetSprite(background);
    streamImageSetter->path = "Game/" + background->Name() + ".png";
    streamImageSetter->Set();
}

}  // namespace tessaro
