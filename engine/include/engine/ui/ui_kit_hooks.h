#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Button;
class Sprite;

// What one part of the program brings to the widgets a UiKit makes. Every
// field has its initialiser, so that a designated one may leave it out.
struct UiKitHooks {
    // The picture a screen names ("ui_button"). Without it, or when it gives
    // nothing, an image is a plain rectangle in its colour.
    std::function<std::shared_ptr<Sprite>(const std::string& name)> sprite{};
    // Whether words wrap to their rect's width or run on one line.
    bool wrapText = true;
    // Runs on every new button, before its click is listened to, so that
    // what it adds (a click sound) hears the tap first.
    std::function<void(Button& button)> buttonMade{};
};

}  // namespace engine
