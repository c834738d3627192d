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
    if (!sprite.empty()) image.SetSprite(Picture(sprite));
    image.SetColor(color);
    return image;
}

void AddFrame(engine::SceneObject& object, const std::string& sprite, float border,
              float bottomBorder, float scale, engine::Color color) {
    const std::shared_ptr<engine::Sprite> whole = Picture(sprite);
    if (!whole || !whole->Texture()) return;
    const int w = whole->Texture()->Width();
    const int h = whole->Texture()->Height();
    const int b = static_cast<int>(border);
    const int bb = static_cast<int>(bottomBorder);
    if (w <= 2 * b || h <= b + bb) return;
    // Columns and rows of the picture (rows from its top) and how each is laid
    // out: anchored at one edge with the border's size, or stretched between.
    struct Band {
        int from, length;
        float anchorMin, anchorMax, pivot, size, offset;
    };
    const float side = border * scale;
    const float foot = bottomBorder * scale;
    const Band columns[3] = {{0, b, 0, 0, 0, side, 0},
                             {b, w - 2 * b, 0, 1, 0.5f, -2 * side, 0},
                             {w - b, b, 1, 1, 1, side, 0}};
    const Band rows[3] = {{h - bb, bb, 0, 0, 0, foot, 0},
                          {b, h - b - bb, 0, 1, 0.5f, -(side + foot), (foot - side) * 0.5f},
                          {0, b, 1, 1, 1, side, 0}};
    for (const Band& row : rows) {
        for (const Band& column : columns) {
            const Place place{{column.anchorMin, row.anchorMin},
                              {column.anchorMax, row.anchorMax},
                              {column.pivot, row.pivot},
                              {column.offset, row.offset},
                              {column.size, row.size}};
            engine::SceneObject& piece = Widget("Frame", object.transform(), place);
            auto& image = piece.AddComponent<engine::Image>();
            image.SetSprite(engine::Sprite::Create(
                whole->Texture(), {column.from, row.from, column.length, row.length}));
            image.SetColor(color);
        }
    }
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

engine::Button& AddButton(engine::SceneObject& object, const std::string& sprite,
                          const std::string& caption, int fontSize, std::function<void()> onClick) {
    auto& image = AddImage(object, sprite);
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&image);
    button.onClick.AddListener(std::move(onClick));
    if (!caption.empty())
        AddText(Widget("Caption", object.transform(), Place::Stretch()), caption, fontSize);
    return button;
}

}  // namespace platform::ui
