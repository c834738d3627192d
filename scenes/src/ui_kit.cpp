#include "ui_kit.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "scenes/layout.h"
#include "sound/sound_trigger.h"
#include "sprites.h"

namespace tessaro::scenes {

namespace {

// Every button clicks.
void AddClickSound(engine::Button& button) { button.sceneObject().AddComponent<SoundTrigger>(); }

}  // namespace

const UiKit& Kit() {
    static const UiKit kit({.sprite = SpriteNamed, .buttonMade = AddClickSound});
    return kit;
}

engine::SceneObject& MakeCanvas(const std::string& name, int sortingOrder) {
    engine::SceneObject& root = engine::CreateObject(name);
    root.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    return root;
}

void MakeCamera() {
    engine::SceneObject& cameraObject = engine::CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(Layout::CameraHalfHeight);
    camera.SetBackgroundColor(Palette::Night);
}

}  // namespace tessaro::scenes
