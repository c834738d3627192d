/*
 * Builds the basic parts of a screen (pictures, text and buttons) by adding components to scene
 * objects the caller supplies. The image helpers build on one another: AddFrame starts from
 * AddSlicedImage, which starts from AddImage. Both button helpers add their picture first and pass
 * it to ButtonOver, which adds the button, the click action and an optional caption. The
 * references returned are to the added components, so a caller can go on adjusting them.
 */
#include "platform_ui.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace platform::ui {
namespace {

// Names are given without their folder: "ui_button" is loaded from "Sprites/ui_button".
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return engine::Resources::LoadSprite("Sprites/" + name);
}

}  // namespace

engine::SceneObject& Widget(const std::string& name, engine::Transform& parent,
                            const Place& place) {
    return engine::CreateWidget(name, &parent, place);
}

engine::Image& AddImage(engine::SceneObject& object, const std::string& sprite,
                        engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    // An empty name adds an image with no picture set, which still gets its colour.
    if (!sprite.empty()) image.SetSprite(Picture(sprite));
    image.SetColor(color);
    return image;
}

engine::Image& AddSlicedImage(engine::SceneObject& object, const std::string& sprite,
                              engine::Color color) {
    auto& image = AddImage(object, sprite, color);
    image.SetType(engine::ImageType::Sliced);
    return image;
}

// Divides the pixels per unit by the scale, so a scale of 0.5 turns 100 into 200 and halves the
// drawn border. The scale must not be zero. The result goes into a new sprite with the same
// texture, pivot and border, and the loaded one stays as it was.
engine::Image& AddFrame(engine::SceneObject& object, const std::string& sprite, float scale,
                        engine::Color color) {
    auto& image = AddSlicedImage(object, sprite, color);
    const std::shared_ptr<engine::Sprite> whole = image.GetSprite();
    // Without a sprite there is no texture or border to copy, so the image is returned as it is.
    if (!whole) return image;
    // The same picture at more pixels per unit: its corners show smaller.
    image.SetSprite(engine::Sprite::Create(whole->Texture(), {}, whole->Pivot(),
                                           whole->PixelsPerUnit() / scale, whole->Border()));
    return image;
}

engine::Text& AddText(engine::SceneObject& object, const std::string& text, int fontSize,
                      engine::Color color, bool bold, engine::TextAnchor alignment) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetBold(bold);
    label.SetAlignment(alignment);
    label.SetWrap(false);
    // Words are not targets: taps go to the card or button beneath.
    label.SetRaycastTarget(false);
    return label;
}

namespace {

// The image must already exist, as it becomes the button's target graphic.
engine::Button& ButtonOver(engine::SceneObject& object, engine::Image& image,
                           const std::string& caption, int fontSize,
                           std::function<void()> onClick) {
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&image);
    button.AddClickAction(std::move(onClick));
    // The caption is a child stretched over the button. With no caption, no child is made.
    if (!caption.empty())
        AddText(Widget("Caption", object.transform(), Place::Stretch()), caption, fontSize);
    return button;
}

}  // namespace

engine::Button& AddButton(engine::SceneObject& object, const std::string& sprite,
                          const std::string& caption, int fontSize, std::function<void()> onClick) {
    return ButtonOver(object, AddImage(object, sprite), caption, fontSize, std::move(onClick));
}

engine::Button& AddPillButton(engine::SceneObject& object, const std::string& sprite,
                              const std::string& caption, int fontSize,
                              std::function<void()> onClick) {
    return ButtonOver(object, AddSlicedImage(object, sprite), caption, fontSize,
                      std::move(onClick));
}

}  // namespace platform::ui
