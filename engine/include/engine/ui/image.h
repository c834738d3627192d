#pragma once

#include <memory>
#include <utility>

#include "engine/ui/fill_method.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_type.h"

namespace engine {

class Sprite;

// A sprite stretched over the rect, or without one a plain rectangle in the
// colour (backdrops, shields). Filled images show only FillAmount of it;
// sliced ones keep the sprite's border at its own size, a texel a unit of the
// rect at the usual pixels per unit (corners shrink together only when the
// rect is too small for them), and without a border draw as simple ones.
class Image : public Graphic {
public:
    // Fill origins of FillMethod::Horizontal.
    static constexpr int OriginLeft = 0;
    static constexpr int OriginRight = 1;
    // Fill origins of FillMethod::Radial360.
    static constexpr int OriginBottom = 0;
    static constexpr int Origin360Right = 1;
    static constexpr int OriginTop = 2;
    static constexpr int Origin360Left = 3;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Drawn instead of the sprite while set.
    const std::shared_ptr<Sprite>& OverrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { overrideSprite_ = std::move(sprite); }
    // The override sprite if set, else the sprite.
    const std::shared_ptr<Sprite>& ActiveSprite() const {
        return overrideSprite_ ? overrideSprite_ : sprite_;
    }

    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    void SetFillMethod(engine::FillMethod method) { fillMethod_ = method; }
    // In 0..1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Horizontal: 0 left, 1 right. Radial: 0 bottom, 1 right, 2 top, 3 left.
    void SetFillOrigin(int origin);
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    // Fits the sprite inside the rect with its own shape, placed by the pivot;
    // not for sliced images, which fill their rect.
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

protected:
    void Paint(UIPainter& painter) override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    ImageType type_ = ImageType::Simple;
    engine::FillMethod fillMethod_ = engine::FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
