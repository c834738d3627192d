#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

// Changes the vertices of the Text on its object before they are drawn
// (a gradient per character, letter spacing). Call MarkDirty() on the Text
// when a setting changes, so that it runs again.
class MeshEffect : public Behaviour {
public:
    // `vertices` starts as the layout's (or the previous effect's output).
    virtual void ModifyMesh(std::vector<UIVertex>& vertices, const TextLayout& layout) = 0;
};

}  // namespace engine
