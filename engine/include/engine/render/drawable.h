#pragma once

namespace engine {

class RenderContext;

// Anything the world pass draws: sprite renderers and particle systems.
class Drawable {
public:
    virtual ~Drawable() = default;

    // Lower draws first; ties keep creation order.
    virtual int DrawOrder() const = 0;
    // Whether it takes part in this frame at all.
    virtual bool IsDrawn() const = 0;
    virtual void Draw(const RenderContext& context) = 0;
};

}  // namespace engine
