/*
 * Shows a message that slides in from the left, holds for a time and leaves to the right, with the
 * background fading along. ShowMessage sets the text and restarts Animate, which moves the label
 * by its anchors. Colour and pulse are set separately by the caller, and the pulse ends with the
 * animation.
 */
#include "hud/message_box.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace tessaro {
namespace {

using engine::Vector2;

void PlaceAnchors(engine::RectTransform& rect, Vector2 min, Vector2 max) {
    rect.SetAnchorMin(min);
    rect.SetAnchorMax(max);
}

}  // namespace

void MessageBox::Awake() {
    if (!label) label = GetComponent<engine::Text>();
}

void MessageBox::SetLabelText(const std::string& text) {
    if (label) label->SetText(text);
}

void MessageBox::SetColor(engine::Color color) {
    if (label) label->SetColor(color);
}

void MessageBox::SetPulse(bool state) {
    if (scalePingPong) scalePingPong->SetEnabled(state);
}

std::string MessageBox::Text() const { return label ? label->GetText() : std::string(); }

void MessageBox::ShowMessage(const std::string& text, float duration) {
    SetLabelText(text);
    // A stopped animation does not reach its final SetPulse(false), so a pulse switched on just
    // before this call stays on for the new message.
    if (animation) StopRoutine(animation);
    animation = StartRoutine(Animate(duration));
}

engine::Routine MessageBox::Animate(float duration) {
    engine::RectTransform* rect = label ? label->GetComponent<engine::RectTransform>() : nullptr;
    // One full width to the left, sliding one width to the right each time.
    Vector2 startMin{-1.0f, 0.0f};
    Vector2 startMax{0.0f, 1.0f};
    const Vector2 offset{1.0f, 0.0f};
    // Skipping leaves the anchors where they are and goes straight to the hold.
    if (skipFirstAppear) {
        skipFirstAppear = false;
    } else {
        if (background) background->CrossFadeAlpha(1.0f, FadeDuration, true);
        for (int i = 0; i < SlideFrames; ++i) {
            // Counting from i + 1 makes the last step exactly 1, so the anchors end on 0 and 1,
            // the parent's full width.
            const float f = static_cast<float>(i + 1) / SlideFrames;
            if (rect) PlaceAnchors(*rect, startMin + offset * f, startMax + offset * f);
            co_await engine::NextFrame();
        }
        skipFirstAppear = false;
    }
    co_await engine::WaitForSeconds(duration);
    startMin = {0.0f, 0.0f};
    startMax = {1.0f, 1.0f};
    if (background) background->CrossFadeAlpha(0.0f, FadeDuration, true);
    for (int i = 0; i < SlideFrames; ++i) {
        const float f = static_cast<float>(i + 1) / SlideFrames;
        if (rect) PlaceAnchors(*rect, startMin + offset * f, startMax + offset * f);
        co_await engine::NextFrame();
    }
    SetPulse(false);
}

}  // namespace tessaro
