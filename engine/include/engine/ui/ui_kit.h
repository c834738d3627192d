#pragma once

#include <functional>
#include <string>

#include "engine/core/color.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/ui_kit_hooks.h"
#include "engine/ui/ui_palette.h"

namespace engine {

class Button;
class Image;
class RichText;
class SceneObject;
class Text;

// The few widgets screens built in code are made of, each added to an object
// placed with CreateWidget. `Label` is the text component it makes: RichText
// where the words carry tags, Text where they come from data and must show
// as written.
template <class Label>
class UiKit {
public:
    explicit UiKit(UiKitHooks hooks);

    // The named picture over the rect; a plain rectangle for an empty name.
    Image& AddImage(SceneObject& object, const std::string& sprite,
                    Color color = Color::White()) const;
    // A picture cut to stretch (a panel, a strip, a pill) drawn sliced, so
    // that its corners keep their own size whatever the rect.
    Image& AddSlicedImage(SceneObject& object, const std::string& sprite,
                          Color color = Color::White()) const;
    // As AddSlicedImage, with the corners shown at `scale` of their own size.
    Image& AddFrame(SceneObject& object, const std::string& sprite, float scale,
                    Color color = Color::White()) const;
    // Words are not ray cast targets: a tap on them goes to what lies beneath.
    Label& AddText(SceneObject& object, const std::string& text, int fontSize,
                   TextAnchor alignment = TextAnchor::MiddleCenter, Color color = UiPalette::Text,
                   bool bold = true) const;
    // A picture that clicks, with a caption over it unless `caption` is
    // empty; `onClick` runs on a tap.
    Button& AddButton(SceneObject& object, const std::string& sprite, const std::string& caption,
                      int fontSize, std::function<void()> onClick) const;
    // As AddButton, its picture sliced, so its round ends keep at any width.
    Button& AddPillButton(SceneObject& object, const std::string& sprite,
                          const std::string& caption, int fontSize,
                          std::function<void()> onClick) const;

private:
    Button& ButtonOver(SceneObject& object, Image& image, const std::string& caption, int fontSize,
                       std::function<void()> onClick) const;

    UiKitHooks hooks_;
};

extern template class UiKit<Text>;
extern template class UiKit<RichText>;

}  // namespace engine
