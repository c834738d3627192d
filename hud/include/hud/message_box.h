#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "infra/singleton.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tessaro {

// The banner that slides the timer's messages and the ends of a match across
// the screen.
class MessageBox : public Singleton<MessageBox> {
public:
    static constexpr engine::Color Red{0.92f, 0.4f, 0.35f, 1.0f};
    // Seconds of the backdrop's fade.
    static constexpr float FadeDuration = 0.5f;
    static constexpr int SlideFrames = 30;

    // The banner text, the text label on the banner's own object.
    engine::Ref<engine::Text> label;
    // The first message of this banner skips the slide-in.
    bool skipFirstAppear = true;
    engine::Ref<engine::Image> background;
    // The pulse, switched on and off as a behaviour.
    engine::Ref<engine::Behaviour> scalePingPong;

    void ShowMessage(const std::string& text, float duration);
    void SetLabelText(const std::string& text);
    void SetColor(engine::Color color);
    void SetRed() { SetColor(Red); }
    void SetPulse(bool state);

    std::string Text() const;

protected:
    void Awake() override;

private:
    engine::Routine Animate(float duration);
    engine::RoutineHandle animation;
};

}  // namespace tessaro
