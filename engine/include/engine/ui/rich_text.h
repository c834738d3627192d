#pragma once

#include "engine/ui/text.h"

namespace engine {

// A text label with rich-text tags understood from the start.
class RichText : public Text {
public:
    RichText() { SetSupportRichText(true); }
};

}  // namespace engine
