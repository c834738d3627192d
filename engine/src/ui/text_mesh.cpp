/*
 * Decides whether a kept layout can be reused, from its settings and the generations of its
 * atlases.
 */
#include "text_mesh.h"

#include "glyph_atlas.h"

namespace engine {

bool TextMesh::IsCurrent(const TextSettings& current) const {
    if (!built || !(settings == current)) return false;
    for (std::size_t i = 0; i < atlases.size(); ++i) {
        if (atlases[i]->Generation() != generations[i]) return false;
    }
    return true;
}

}  // namespace engine
