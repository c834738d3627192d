#include "hud/message_box.h"

namespace tessaro {

void MessageBox::ShowMessage(const std::string& text, float duration) {
    label = text;
    duration_ = duration;
}

}  // namespace tessaro
