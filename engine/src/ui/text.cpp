/*
 * Holds a text's string and settings, lays it out when needed and draws it. Setters only mark the
 * kept mesh as stale; Paint asks DrawnVertices, which asks Layout, which rebuilds through
 * TextLayoutBuilder if the mesh no longer fits. Mesh effects then alter a copy of the laid-out
 * vertices, and that result is also kept until the layout, the set of active effects or a
 * MarkDirty call makes it stale.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/component_cast.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/rect_transform.h"
#include "glyph_atlas.h"
#include "text_layout_builder.h"
#include "text_mesh.h"
#include "ui_painter.h"

namespace engine {
namespace {

// Screen pixels per canvas unit where the text is shown.
float ScaleFactorOf(const Canvas* canvas) {
    if (canvas) return canvas->ScaleFactor();
    // Without a runtime there is no screen to measure, so one unit counts as one pixel.
    if (!Runtime::Exists()) return 1.0f;
    const RectInt view = Camera::ViewRect(Screen::Width(), Screen::Height());
    return view.height > 0 ? static_cast<float>(view.height) / Canvas::ReferenceHeight : 1.0f;
}

// Gathered anew on each Layout call, so a changed rect, colour or canvas scale is noticed by
// comparison and needs no MarkDirty.
TextSettings SettingsOf(const Text& text, bool wrap) {
    return {text.FontSize(),
            text.Bold(),
            text.Alignment(),
            wrap,
            text.LineSpacing(),
            text.SupportRichText(),
            text.GetColor(),
            text.rectTransform().Rect(),
            ScaleFactorOf(text.GetCanvas())};
}

}  // namespace

Text::Text() : mesh_(std::make_unique<TextMesh>()) {}

Text::~Text() = default;

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    MarkDirty();
}

void Text::SetFontSize(int size) {
    // Clamped before the comparison, so setting 0 on a text of size 1 is no change.
    size = std::max(1, size);
    if (size == fontSize_) return;
    fontSize_ = size;
    MarkDirty();
}

void Text::SetBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    MarkDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    MarkDirty();
}

void Text::SetWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    MarkDirty();
}

void Text::SetSupportRichText(bool support) {
    if (support == richText_) return;
    richText_ = support;
    MarkDirty();
}

void Text::MarkDirty() {
    mesh_->built = false;
    mesh_->drawnCurrent = false;
}

const TextLayout& Text::Layout() const {
    const TextSettings settings = SettingsOf(*this, wrap_);
    if (!mesh_->IsCurrent(settings)) TextLayoutBuilder::Build(text_, settings, *mesh_);
    return mesh_->layout;
}

const std::vector<UIVertex>& Text::DrawnVertices() const {
    // Must run before drawnCurrent is tested: a rebuild clears that flag, which makes the effects
    // run again.
    const TextLayout& layout = Layout();
    std::vector<MeshEffect*> effects;
    std::vector<std::uint64_t> ids;
    // The ids keep component order, so enabling, disabling or reordering effects makes the lists
    // differ.
    for (const auto& component : sceneObject().Components()) {
        auto* effect = ComponentCast<MeshEffect>(component.get());
        if (effect && effect->IsActiveAndEnabled()) {
            effects.push_back(effect);
            ids.push_back(effect->InstanceId());
        }
    }
    TextMesh& mesh = *mesh_;
    if (mesh.drawnCurrent && ids == mesh.effects) return mesh.drawn;
    // Marked first, so that an effect asking for a rebuild gets one next time.
    mesh.drawnCurrent = true;
    mesh.effects = std::move(ids);
    // Effects work on a fresh copy, so their changes do not pile up from one run to the next.
    mesh.drawn = layout.vertices;
    for (MeshEffect* effect : effects) {
        try {
            effect->ModifyMesh(mesh.drawn, layout);
        } catch (const std::exception& e) {
            // A failing effect does not stop the later ones; whatever it changed before throwing
            // stays in the vertices.
            Log::Error("ui", "a mesh effect on " + sceneObject().Name() + " failed: " + e.what());
        }
    }
    return mesh.drawn;
}

void Text::Paint(UIPainter& painter) {
    const Color tint = TintColor();
    // The vertices carry the colour (or the tags'); the rest multiplies them.
    const float alpha = tint.a * DrawnAlpha() * GroupAlpha();
    if (alpha <= 0.0f) return;
    const std::vector<UIVertex>& vertices = DrawnVertices();
    if (vertices.empty()) return;
    // Read only after DrawnVertices, which may have replaced the atlases and the quad indices.
    const TextMesh& mesh = *mesh_;
    std::vector<SDL_Texture*> atlasTextures;
    for (const auto& atlas : mesh.atlases) {
        const auto& texture = atlas->GetTexture();
        // A missing texture still takes a place, because quadAtlas indexes this list by atlas
        // position.
        atlasTextures.push_back(texture ? texture->GpuTexture(painter.Renderer()) : nullptr);
    }
    // Effects may add quads (copies of the characters, as an outline does):
    // quad q samples the atlas of character q modulo the character count.
    const std::size_t characters = mesh.quadAtlas.size();
    std::vector<SDL_Texture*> textures(vertices.size() / 4, nullptr);
    for (std::size_t q = 0; q < textures.size() && characters > 0; ++q) {
        // With 3 characters, quad 7 uses the atlas of character 7 % 3 = 1. The loop condition
        // keeps an empty text from dividing by zero.
        const std::uint16_t atlas = mesh.quadAtlas[q % characters];
        if (atlas != TextMesh::NoAtlas) textures[q] = atlasTextures[atlas];
    }
    painter.Glyphs(vertices, textures, {tint.r, tint.g, tint.b, alpha});
}

}  // namespace engine
