#pragma once

#include <cstdint>
#include <vector>

#include "assetgen/color.h"
#include "assetgen/paint.h"
#include "assetgen/shape.h"

namespace assetgen {

enum class Blend {
    Normal,  // over what is there
    Atop,    // over what is there, only where something is: shading inside a shape
    Erase,   // takes away what is there, as much as the shape covers
};

struct Style {
    float opacity = 1.0f;
    // Width in pixels over which an edge goes from covered to clear: 1 is a
    // crisp anti-aliased edge, more is a soft glow or shadow.
    float feather = 1.0f;
    Blend blend = Blend::Normal;
};

// Coverage of a pixel whose centre lies at the given signed distance.
float Coverage(float distance, float feather);

// An RGBA picture kept premultiplied, so that soft edges blend without dark fringes.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Straight alpha.
    Color At(int x, int y) const;
    const Color& PremultipliedAt(int x, int y) const { return pixels_[Index(x, y)]; }
    // Premultiplied, bilinear between pixel centres, clear outside the picture.
    Color Sample(Vec2 p) const;
    void SetPremultiplied(int x, int y, Color premultiplied) {
        pixels_[Index(x, y)] = premultiplied;
    }

    void Fill(const Shape& shape, const Paint& paint, const Style& style = {});
    void Fill(const Shape& shape, Color color, const Style& style = {});
    // Composites another picture with its top-left corner at the offset.
    void Draw(const Canvas& layer, const Style& style = {}, int offsetX = 0, int offsetY = 0);

    // 8-bit straight RGBA rows, top first. Dithering breaks the bands a slow
    // gradient would show; it is a fixed pattern, so the bytes never change.
    std::vector<std::uint8_t> ToRgba8(bool dither = false) const;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    void Composite(std::size_t index, Color source, float amount, Blend blend);

    int width_;
    int height_;
    std::vector<Color> pixels_;
};

}  // namespace assetgen
