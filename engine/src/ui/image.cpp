#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/maths/portable_math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "ui_painter.h"

namespace engine {
namespace {

// The point of the square [-1, 1]² where a ray from its centre at `radians` leaves it.
Vector2 SquareEdge(double radians) {
    const auto turn = static_cast<float>(radians);
    const double x = PortableMath::Cos(turn), y = PortableMath::Sin(turn);
    const double reach = std::max(std::fabs(x), std::fabs(y));
    return {static_cast<float>(x / reach), static_cast<float>(y / reach)};
}

// The filled part of a radial fill, as a fan about the centre of the unit
// square (y up): the centre, then the boundary from the origin round to the
// fill's end.
std::vector<Vector2> RadialFan(float amount, int origin, bool clockwise) {
    constexpr double Pi = std::numbers::pi;
    // Bottom, right, top, left.
    const double starts[4] = {-Pi / 2, 0.0, Pi / 2, Pi};
    const double start = starts[std::clamp(origin, 0, 3)];
    const double sweep = static_cast<double>(amount) * 2.0 * Pi;
    const double direction = clockwise ? -1.0 : 1.0;
    std::vector<Vector2> fan{{0.5f, 0.5f}};
    const auto add = [&](double radians) {
        const Vector2 p = SquareEdge(radians);
        fan.push_back({(p.x + 1.0f) * 0.5f, (p.y + 1.0f) * 0.5f});
    };
    add(start);
    // The corners passed on the way, in order.
    std::vector<double> corners;
    for (int k = 0; k < 4; ++k) {
        const double corner = Pi / 4 + k * Pi / 2;
        double along = std::fmod((corner - start) * direction, 2.0 * Pi);
        if (along < 0) along += 2.0 * Pi;
        if (along > 0.0 && along < sweep) corners.push_back(along);
    }
    std::sort(corners.begin(), corners.end());
    for (const double along : corners) add(start + direction * along);
    add(start + direction * sweep);
    return fan;
}

// Two borders that together do not fit in `room` shrink in proportion, so
// that they meet rather than overlap.
void FitBorders(float& low, float& high, float room) {
    const float both = low + high;
    if (both <= room || both <= 0.0f) return;
    const float scale = std::max(room, 0.0f) / both;
    low *= scale;
    high *= scale;
}

// `texel` as a fraction of `size` texels, the float that gives the texel back
// when multiplied out again: SDL's software renderer cuts a copy's source
// down to whole texels, and a hair short would cost a texel.
float TexelFraction(float texel, int size) {
    const auto whole = static_cast<float>(size);
    float fraction = texel / whole;
    if (fraction * whole < texel) fraction = std::nextafter(fraction, 2.0f);
    return fraction;
}

// The sprite's corners at their own size (a texel a unit of the rect, at the
// usual pixels per unit), its edges stretched along them and its middle both ways.
void PaintSliced(UIPainter& painter, const Rect& rect, const Sprite& sprite, Color color,
                 SDL_Texture* texture) {
    const Texture& picture = *sprite.Texture();
    const RectInt area = sprite.Rect();
    const SpriteBorder& border = sprite.Border();
    float left = static_cast<float>(border.left), right = static_cast<float>(border.right);
    float bottom = static_cast<float>(border.bottom), top = static_cast<float>(border.top);
    FitBorders(left, right, static_cast<float>(area.width));
    FitBorders(bottom, top, static_cast<float>(area.height));
    const auto x0 = static_cast<float>(area.x), x1 = static_cast<float>(area.x + area.width);
    const auto y0 = static_cast<float>(area.y), y1 = static_cast<float>(area.y + area.height);
    const int w = picture.Width(), h = picture.Height();
    const std::array<float, 4> us{TexelFraction(x0, w), TexelFraction(x0 + left, w),
                                  TexelFraction(x1 - right, w), TexelFraction(x1, w)};
    // From the bottom cut up; rows run down the picture.
    const std::array<float, 4> vs{TexelFraction(y1, h), TexelFraction(y1 - bottom, h),
                                  TexelFraction(y0 + top, h), TexelFraction(y0, h)};
    const float unitsPerTexel = Sprite::DefaultPixelsPerUnit / sprite.PixelsPerUnit();
    left *= unitsPerTexel;
    right *= unitsPerTexel;
    bottom *= unitsPerTexel;
    top *= unitsPerTexel;
    FitBorders(left, right, rect.width);
    FitBorders(bottom, top, rect.height);
    const std::array<float, 4> xs{rect.XMin(), rect.XMin() + left, rect.XMax() - right,
                                  rect.XMax()};
    const std::array<float, 4> ys{rect.YMin(), rect.YMin() + bottom, rect.YMax() - top,
                                  rect.YMax()};
    painter.Grid(xs, ys, us, vs, color, texture);
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

void Image::SetFillOrigin(int origin) { fillOrigin_ = std::clamp(origin, 0, 3); }

void Image::Paint(UIPainter& painter) {
    const std::shared_ptr<Sprite>& sprite = ActiveSprite();
    SDL_Texture* texture = nullptr;
    UIPainter::Uv uv{0.0f, 0.0f, 1.0f, 1.0f};
    Rect rect = rectTransform().Rect();
    if (sprite) {
        if (!sprite->Texture()) return;
        const Texture& picture = *sprite->Texture();
        const RectInt area = sprite->Rect();
        if (area.IsEmpty()) return;
        // How large its texels come out on the screen (a nine-patch's
        // borders keep theirs whatever the rect).
        float shownScale = 1.0f;
        if (type_ != ImageType::Sliced || sprite->Border().IsZero()) {
            const Vector2 corner = painter.ToPixel({rect.XMin(), rect.YMin()});
            const float across =
                Vector2::Distance(corner, painter.ToPixel({rect.XMax(), rect.YMin()}));
            const float down =
                Vector2::Distance(corner, painter.ToPixel({rect.XMin(), rect.YMax()}));
            shownScale = std::max(across / static_cast<float>(area.width),
                                  down / static_cast<float>(area.height));
        }
        texture = picture.GpuTexture(painter.Renderer(), shownScale);
        if (!texture) return;
        const auto w = static_cast<float>(picture.Width());
        const auto h = static_cast<float>(picture.Height());
        uv = {static_cast<float>(area.x) / w, static_cast<float>(area.y) / h,
              static_cast<float>(area.x + area.width) / w,
              static_cast<float>(area.y + area.height) / h};
        // A sliced image is made to fill its rect whatever its shape.
        if (preserveAspect_ && type_ != ImageType::Sliced && rect.width > 0.0f &&
            rect.height > 0.0f) {
            const float aspect = static_cast<float>(area.width) / static_cast<float>(area.height);
            const Vector2 pivot = rectTransform().Pivot();
            if (rect.width / rect.height > aspect) {
                const float width = rect.height * aspect;
                rect.x += (rect.width - width) * pivot.x;
                rect.width = width;
            } else {
                const float height = rect.width / aspect;
                rect.y += (rect.height - height) * pivot.y;
                rect.height = height;
            }
        }
    }
    const Color color = DrawnColor();
    if (color.a <= 0.0f) return;
    if (type_ == ImageType::Sliced && sprite && !sprite->Border().IsZero()) {
        PaintSliced(painter, rect, *sprite, color, texture);
        return;
    }
    if (type_ != ImageType::Filled || fillAmount_ >= 1.0f) {
        painter.Rectangle(rect, uv, color, texture);
        return;
    }
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod_ == engine::FillMethod::Horizontal) {
        const float width = rect.width * fillAmount_;
        const float du = (uv.u1 - uv.u0) * fillAmount_;
        if (fillOrigin_ == OriginRight) {
            painter.Rectangle({rect.XMax() - width, rect.y, width, rect.height},
                              {uv.u1 - du, uv.v0, uv.u1, uv.v1}, color, texture);
        } else {
            painter.Rectangle({rect.x, rect.y, width, rect.height},
                              {uv.u0, uv.v0, uv.u0 + du, uv.v1}, color, texture);
        }
        return;
    }
    const std::vector<Vector2> fan = RadialFan(fillAmount_, fillOrigin_, fillClockwise_);
    std::vector<UIVertex> vertices;
    vertices.reserve(fan.size());
    for (const Vector2 p : fan) {
        vertices.push_back({{rect.x + p.x * rect.width, rect.y + p.y * rect.height},
                            color,
                            {uv.u0 + p.x * (uv.u1 - uv.u0), uv.v1 - p.y * (uv.v1 - uv.v0)}});
    }
    std::vector<int> indices;
    for (int k = 1; k + 1 < static_cast<int>(fan.size()); ++k) {
        indices.insert(indices.end(), {0, k, k + 1});
    }
    painter.Triangles(vertices, indices, texture);
}

}  // namespace engine
