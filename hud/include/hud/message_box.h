#pragma once

#include <string>

#include "engine/core/color.h"
#include "infra/singleton.h"

namespace tessaro {

// The banner that announces timed events and the ends of a match. Its label,
// backdrop and slide arrive with the heads-up display; for now it keeps its
// text and colour, which is what the match shows and the tests read.
class MessageBox : public Singleton<MessageBox> {
public:
    static constexpr engine::Color Red{0.92f, 0.4f, 0.35f, 1.0f};

    void ShowMessage(const std::string& text, float duration);
    void SetLabelText(const std::string& text) { label = text; }
    void SetColor(engine::Color value) { color = value; }
    void SetRed() { SetColor(Red); }
    void SetPulse(bool state) { pulse = state; }

    const std::string& Text() const { return label; }
    engine::Color Color() const { return color; }
    float Duration() const { return duration_; }

private:
    std::string label;
    engine::Color color = engine::Color::White();
    bool pulse = false;
    float duration_ = 0.0f;
};

}  // namespace tessaro
