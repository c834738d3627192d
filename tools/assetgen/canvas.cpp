/*
 * Turns shapes, given as signed distances, into pixels and blends them into a premultiplied float
 * buffer. Fill asks the shape for a distance at each pixel centre, Coverage makes that an amount,
 * and Composite alone does the blending; Draw feeds another canvas through the same Composite.
 * Reading back goes through At for straight colour or Sample for premultiplied. Pixel indexes are
 * not checked, so the loops clip to the canvas first.
 */
#include "assetgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

std::uint8_t ToByte(float value) {
    // Rounds before clamping, so dithered values just outside 0..1 end at 0 or 255 instead of
    // wrapping.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value * 255.0f), 0L, 255L));
}

// A fixed pseudo-random offset in [-0.5, 0.5) per pixel, the same for every
// channel so that grey stays grey.
float DitherOffset(int x, int y) {
    // Unsigned arithmetic wraps by definition, so the pattern is the same everywhere. Pixel (0, 0)
    // hashes to 0 and gives -0.5.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFu) / 65536.0f - 0.5f;
}

}  // namespace

float Coverage(float distance, float feather) {
    // Distances are negative inside, and the edge itself is half covered. With feather 4, a
    // distance of 1 gives 0.25, which the smooth curve below turns into about 0.16. The lower
    // limit avoids dividing by 0.
    const float linear = std::clamp(0.5f - distance / std::max(feather, 1e-3f), 0.0f, 1.0f);
    if (feather <= 1.0f) return linear;
    return linear * linear * (3.0f - 2.0f * linear);
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("a picture of " + std::to_string(width) + "x" +
                                    std::to_string(height) + " pixels cannot be painted");
    }
    // Sized only after the check, since a negative size would become a huge unsigned one. Every
    // pixel starts clear.
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

Color Canvas::At(int x, int y) const {
    const Color& p = pixels_[Index(x, y)];
    // A clear pixel has no colour to recover, and dividing by its alpha would be 0 / 0.
    if (p.a <= 0.0f) return {};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::Composite(std::size_t index, Color source, float amount, Blend blend) {
    Color& d = pixels_[index];
    const float a = source.a * amount;
    if (a <= 0.0f) return;
    switch (blend) {
        case Blend::Normal:
            d = {source.r * a + d.r * (1.0f - a), source.g * a + d.g * (1.0f - a),
                 source.b * a + d.b * (1.0f - a), a + d.a * (1.0f - a)};
            break;
        case Blend::Atop:
            // Alpha stays as it was and the source is scaled by it, so the colour remains
            // premultiplied. Opaque white on a pixel of alpha 0.5 gives 0.5 in each channel.
            d = {source.r * a * d.a + d.r * (1.0f - a), source.g * a * d.a + d.g * (1.0f - a),
                 source.b * a * d.a + d.b * (1.0f - a), d.a};
            break;
        case Blend::Erase:
            d = {d.r * (1.0f - a), d.g * (1.0f - a), d.b * (1.0f - a), d.a * (1.0f - a)};
            break;
    }
}

void Canvas::Fill(const Shape& shape, const Paint& paint, const Style& style) {
    // Coverage reaches 0 at half the feather outside the edge, so this margin cuts nothing off.
    const Box area = shape.bounds().Grown(style.feather + 1.0f);
    const int x0 = std::max(0, static_cast<int>(std::floor(area.minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.minY)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(area.maxX)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(area.maxY)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Atop and Erase change nothing where nothing is painted: skip the shape there.
            if (style.blend != Blend::Normal && pixels_[Index(x, y)].a <= 0.0f) continue;
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float covered = Coverage(shape(p), style.feather) * style.opacity;
            if (covered <= 0.0f) continue;
            // The paint is asked at the canvas position, so gradients do not move along with a
            // shape.
            Composite(Index(x, y), paint(p), covered, style.blend);
        }
    }
}

void Canvas::Fill(const Shape& shape, Color color, const Style& style) {
    Fill(shape, Solid(color), style);
}

void Canvas::Draw(const Canvas& layer, const Style& style, int offsetX, int offsetY) {
    // The offset may be negative: at -10 the first column drawn is the layer's column 10.
    for (int y = std::max(0, offsetY); y < std::min(height_, offsetY + layer.height()); ++y) {
        for (int x = std::max(0, offsetX); x < std::min(width_, offsetX + layer.width()); ++x) {
            // Composite multiplies by alpha itself, so it needs the straight colour here.
            const Color p = layer.At(x - offsetX, y - offsetY);
            Composite(Index(x, y), p, style.opacity, style.blend);
        }
    }
}

std::vector<std::uint8_t> Canvas::ToRgba8(bool dither) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color c = At(x, y);
            const std::uint8_t alpha = ToByte(c.a);
            if (alpha == 0) {
                bytes.insert(bytes.end(), {0, 0, 0, 0});
                continue;
            }
            // At most half of one 8-bit step. Alpha is left undithered, so edges and flat opaque
            // areas keep their exact alpha.
            const float offset = dither ? DitherOffset(x, y) / 255.0f : 0.0f;
            for (const float channel : {c.r, c.g, c.b}) bytes.push_back(ToByte(channel + offset));
            bytes.push_back(alpha);
        }
    }
    return bytes;
}

Color Canvas::Sample(Vec2 p) const {
    // Pixel centres lie at halves: p.x = 2.0 gives 1.5, an even mix of columns 1 and 2.
    const float fx = p.x - 0.5f;
    const float fy = p.y - 0.5f;
    // Floor, not a plain cast, which would round -0.3 to 0 and lose the fade at the left and top
    // edges.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const auto at = [this](int x, int y) {
        if (x < 0 || y < 0 || x >= width() || y >= height()) return Color{};
        return PremultipliedAt(x, y);
    };
    return Mix(Mix(at(x0, y0), at(x0 + 1, y0), tx), Mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx),
               ty);
}

}  // namespace assetgen
