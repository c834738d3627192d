/*
 * Puts together the widgets, canvas and camera that the screens are made of. The helpers stack:
 * AddSlicedImage builds on AddImage, and both button makers differ only in which of the two they
 * use before handing the image to ButtonOver. ButtonOver adds the click, the click sound and the
 * optional caption. The helpers return references to what they added, so a caller can go on
 * adjusting it.
 */
#include "ui_kit.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "scenes/layout.h"
#include "sound/sound_trigger.h"
#include "sprites.h"

namespace tessaro::scenes {

engine::SceneObject& UiObject(const std::string& name, engine::Transform* parent, const Place& place) {
    return engine::CreateWidget(name, parent, place);
}

engine::Image& AddImage(engine::SceneObject& object, const std::string& sprite, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    // An empty name skips the lookup, so the image has no picture set and just takes the colour,
    // as a plain panel or shield needs.
    if (!sprite.empty()) image.SetSprite(SpriteNamed(sprite));
    image.SetColor(color);
    return image;
}

engine::Image& AddSlicedImage(engine::SceneObject& object, const std::string& sprite,
                              engine::Color color) {
    auto& image = AddImage(object, sprite, color);
    image.SetType(engine::ImageType::Sliced);
    return image;
}

engine::RichText& AddText(engine::SceneObject& object, const std::string& text, float fontSize,
                          engine::TextAnchor alignment, engine::Color color, bool bold) {
    auto& label = object.AddComponent<engine::RichText>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(color);
    label.SetBold(bold);
    // Words are not targets: taps go to what lies beneath.
    label.SetRaycastTarget(false);
    return label;
}

namespace {

// The image becomes the button's target graphic and has to be there before the button, which is
// why the callers add it while passing the arguments.
engine::Button& ButtonOver(engine::SceneObject& object, engine::Image& image,
                           const std::string& caption, float fontSize,
                           std::function<void()> onClick) {
    // The button goes on before the SoundTrigger, which looks for a Button on its own object when
    // it awakes and stays silent on clicks if it finds none. The trigger keeps its default event,
    // ButtonClick.
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&image);
    // Every button clicks.
    object.AddComponent<SoundTrigger>();
    button.AddClickAction(std::move(onClick));
    // The caption is a child stretched over the whole button. AddText takes it out of raycasts, so
    // a tap on the words still reaches the button. With no caption, no child is made.
    if (!caption.empty()) {
        engine::SceneObject& label = UiObject("Caption", &object.transform(), Place::Stretch());
        AddText(label, caption, fontSize);
    }
    return button;
}

}  // namespace

engine::Button& AddButton(engine::SceneObject& object, const std::string& sprite,
                          const std::string& caption, float fontSize, std::function<void()> onClick) {
    return ButtonOver(object, AddImage(object, sprite), caption, fontSize, std::move(onClick));
}

engine::Button& AddPillButton(engine::SceneObject& object, const std::string& sprite,
                              const std::string& caption, float fontSize,
                              std::function<void()> onClick) {
    return ButtonOver(object, AddSlicedImage(object, sprite), caption, fontSize,
                      std::move(onClick));
}

engine::SceneObject& MakeCanvas(const std::string& name, int sortingOrder) {
    engine::SceneObject& root = engine::CreateObject(name);
    root.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    return root;
}

// The camera stands off the z = 0 plane at z = -10. Its view is orthographic, so that distance
// does not change the size of anything; CameraHalfHeight alone sets how much is seen.
void MakeCamera() {
    engine::SceneObject& cameraObject = engine::CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(Layout::CameraHalfHeight);
    camera.SetBackgroundColor(palette::Night);
}

}  // namespace tessaro::scenes
