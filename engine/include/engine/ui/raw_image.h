#pragma once

#include <memory>
#include <utility>

#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

namespace engine {

class Texture;

// A whole texture (or the part UvRect picks) stretched over the rect.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    // Fractions of the texture, origin at its bottom-left corner, y up.
    engine::Rect UvRect() const { return uvRect_; }
    void SetUvRect(engine::Rect uv) { uvRect_ = uv; }

protected:
    void Paint(UIPainter& painter) override;

private:
    std::shared_ptr<Texture> texture_;
    engine::Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
