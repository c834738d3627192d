#pragma once

#include <memory>
#include <utility>

#include "engine/ui/graphic.h"

namespace engine {

class Texture;

// A whole texture stretched over the rect.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

protected:
    void Paint(UIPainter& painter) override;

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
