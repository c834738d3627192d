/*
 * Builds common widgets by adding components to objects the caller supplies. The methods stack: a
 * sliced image is a plain one with its type changed, a frame is a sliced image with a rescaled
 * sprite, and both kinds of button make their image first and hand it to ButtonOver. The hooks
 * given at construction look up sprites, decide on wrapping and are told of each new button.
 */
#include "engine/ui/ui_kit.h"

#include <memory>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_place.h"

namespace engine {

template <class Label>
UiKit<Label>::UiKit(UiKitHooks hooks) : hooks_(std::move(hooks)) {}

template <class Label>
Image& UiKit<Label>::AddImage(SceneObject& object, const std::string& sprite, Color color) const {
    auto& image = object.AddComponent<Image>();
    // With an empty name or no lookup hook, no sprite is set, but the colour still is.
    if (!sprite.empty() && hooks_.sprite) image.SetSprite(hooks_.sprite(sprite));
    image.SetColor(color);
    return image;
}

template <class Label>
Image& UiKit<Label>::AddSlicedImage(SceneObject& object, const std::string& sprite,
                                    Color color) const {
    auto& image = AddImage(object, sprite, color);
    image.SetType(ImageType::Sliced);
    return image;
}

template <class Label>
Image& UiKit<Label>::AddFrame(SceneObject& object, const std::string& sprite, float scale,
                              Color color) const {
    auto& image = AddSlicedImage(object, sprite, color);
    // Scale divides the pixels per unit: at 0.5, a sprite of 100 becomes one of 200, and a 20
    // pixel border shrinks from 0.2 to 0.1 units. Scale must not be zero. A new sprite is made, so
    // the one the hook returned stays as it was for its other users.
    const std::shared_ptr<Sprite> whole = image.GetSprite();
    if (!whole) return image;
    // The same picture at more pixels per unit: its corners show smaller.
    image.SetSprite(Sprite::Create(whole->Texture(), {}, whole->Pivot(),
                                   whole->PixelsPerUnit() / scale, whole->Border()));
    return image;
}

template <class Label>
Label& UiKit<Label>::AddText(SceneObject& object, const std::string& text, int fontSize,
                             TextAnchor alignment, Color color, bool bold) const {
    auto& label = object.AddComponent<Label>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(color);
    label.SetBold(bold);
    label.SetWrap(hooks_.wrapText);
    // A label lying over other UI must not become the topmost target there.
    label.SetRaycastTarget(false);
    return label;
}

template <class Label>
Button& UiKit<Label>::AddButton(SceneObject& object, const std::string& sprite,
                                const std::string& caption, int fontSize,
                                std::function<void()> onClick) const {
    return ButtonOver(object, AddImage(object, sprite), caption, fontSize, std::move(onClick));
}

template <class Label>
Button& UiKit<Label>::AddPillButton(SceneObject& object, const std::string& sprite,
                                    const std::string& caption, int fontSize,
                                    std::function<void()> onClick) const {
    return ButtonOver(object, AddSlicedImage(object, sprite), caption, fontSize,
                      std::move(onClick));
}

template <class Label>
Button& UiKit<Label>::ButtonOver(SceneObject& object, Image& image, const std::string& caption,
                                 int fontSize, std::function<void()> onClick) const {
    auto& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&image);
    // The hook sees the button with its target graphic set, but before the click action is added
    // and before there is a caption.
    if (hooks_.buttonMade) hooks_.buttonMade(button);
    button.AddClickAction(std::move(onClick));
    if (!caption.empty()) {
        // The caption is a child stretched over the button, with AddText's default alignment,
        // colour and weight. An empty caption makes no child.
        AddText(CreateWidget("Caption", &object.transform(), UiPlace::Stretch()), caption,
                fontSize);
    }
    return button;
}

// The template's bodies are in this source file, so a further label type needs a line here to
// link.
template class UiKit<Text>;
template class UiKit<RichText>;

}  // namespace engine
