#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/sdl_surface_deleter.h"
#include "image_library.h"
#include "png_decoder.h"
#include "png_header.h"
#include "sdl_texture_deleter.h"

namespace engine {
namespace {

constexpr const char* Module = "render";
// Larger than any renderer accepts; refusing early keeps w × h from overflowing.
constexpr int MaxSide = 16384;

struct RwCloser {
    void operator()(SDL_RWops* source) const { SDL_RWclose(source); }
};

SDL_ScaleMode ScaleModeOf(Texture::Filter filter) {
    return filter == Texture::Filter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

// A picture's pixels, at four bytes each, stay within 128 MiB.
constexpr std::int64_t MostPixels = std::int64_t{32} * 1024 * 1024;

bool SizeIsValid(int width, int height) {
    return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide &&
           std::int64_t{width} * height <= MostPixels;
}

// A decoder is handed only what it can finish: a PNG or a JPEG, no bigger
// than this, whose header's size is one a texture can have (the decoders
// would otherwise work through, or allocate for, whatever a header claims).
constexpr std::uintmax_t LargestPictureFile = std::uintmax_t{64} * 1024 * 1024;
// Enough to reach a JPEG's frame header past the segments before it.
constexpr std::size_t HeadBytes = std::size_t{256} * 1024;

std::optional<std::string> RefusedBeforeDecoding(const std::uint8_t* head, std::size_t headSize,
                                                 std::uintmax_t fileSize) {
    if (fileSize > LargestPictureFile) {
        return "it holds " + std::to_string(fileSize) + " bytes, more than a picture may (" +
               std::to_string(LargestPictureFile) + ")";
    }
    int width = 0;
    int height = 0;
    if (const auto png = PngHeader::Read(head, headSize)) {
        width = png->width;
        height = png->height;
    } else if (const auto jpeg = JpegHeader::Read(head, headSize)) {
        width = jpeg->width;
        height = jpeg->height;
    } else {
        return std::string("it is not a PNG or JPEG picture");
    }
    if (!SizeIsValid(width, height)) {
        return "its header claims " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, more than a picture may have";
    }
    return std::nullopt;
}

// Copies a decoded picture out as 0xRRGGBBAA, whatever its format was.
bool ReadSurface(SDL_Surface& decoded, int& width, int& height, std::vector<std::uint32_t>& pixels,
                 std::string& error) {
    if (!SizeIsValid(decoded.w, decoded.h)) {
        error = "its size " + std::to_string(decoded.w) + " x " + std::to_string(decoded.h) +
                " is not supported";
        return false;
    }
    width = decoded.w;
    height = decoded.h;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Converted straight into the pixels: no whole converted copy between
    // the decoded picture and them (a sky is 2 MB a copy).
    if (SDL_LockSurface(&decoded) != 0) {
        error = SDL_GetError();
        return false;
    }
    const int converted = SDL_ConvertPixels(width, height, decoded.format->format, decoded.pixels,
                                            decoded.pitch, SDL_PIXELFORMAT_RGBA8888, pixels.data(),
                                            width * static_cast<int>(sizeof(std::uint32_t)));
    SDL_UnlockSurface(&decoded);
    if (converted != 0) {
        // A paletted picture has no plain pixel layout to convert from.
        const SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(&decoded, SDL_PIXELFORMAT_RGBA8888, 0));
        if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
            error = SDL_GetError();
            return false;
        }
        const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
        const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
        for (int y = 0; y < height; ++y) {
            std::memcpy(
                pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                bytes + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                rowBytes);
        }
        SDL_UnlockSurface(rgba.get());
    }
    return true;
}

// The picture at half its size, each texel the mean of the two by two it
// stands for (colour weighted by coverage, so that edges keep their hue).
std::vector<std::uint32_t> Halved(const std::vector<std::uint32_t>& pixels, int width, int height,
                                  int& outWidth, int& outHeight) {
    outWidth = (width + 1) / 2;
    outHeight = (height + 1) / 2;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(outWidth) *
                                   static_cast<std::size_t>(outHeight));
    for (int by = 0; by < outHeight; ++by) {
        for (int bx = 0; bx < outWidth; ++bx) {
            std::uint32_t r = 0, g = 0, b = 0, a = 0, count = 0;
            for (int y = 2 * by; y < std::min(height, 2 * by + 2); ++y) {
                for (int x = 2 * bx; x < std::min(width, 2 * bx + 2); ++x) {
                    const std::uint32_t p =
                        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)];
                    const std::uint32_t alpha = p & 0xffu;
                    r += ((p >> 24) & 0xffu) * alpha;
                    g += ((p >> 16) & 0xffu) * alpha;
                    b += ((p >> 8) & 0xffu) * alpha;
                    a += alpha;
                    ++count;
                }
            }
            const auto channel = [a](std::uint32_t sum) { return a == 0 ? 0u : (sum + a / 2) / a; };
            out[static_cast<std::size_t>(by) * static_cast<std::size_t>(outWidth) +
                static_cast<std::size_t>(bx)] = (channel(r) << 24) | (channel(g) << 16) |
                                                (channel(b) << 8) | ((a + count / 2) / count);
        }
    }
    return out;
}

}  // namespace

struct Texture::GpuCopies {
    // nullptr marks a renderer that refused, so the failure is logged once.
    struct Copy {
        SdlTexturePtr texture;
        bool halved = false;  // at half the picture's size
        SDL_Texture* get() const { return texture.get(); }
        explicit operator bool() const { return static_cast<bool>(texture); }
    };
    std::map<SDL_Renderer*, Copy> copies;
    std::uint64_t lastDrawnFrame = 0;
};

std::uint64_t& Texture::DrawnFrames() {
    static std::uint64_t frames = 0;
    return frames;
}

void Texture::FrameDrawn() {
    const std::uint64_t frame = ++DrawnFrames();
    if (frame % IdleSweepInterval != 0) return;
    auto& registry = GpuRegistry();
    for (const auto& watched : registry) {
        const auto copies = watched.lock();
        if (copies && !copies->copies.empty() && frame - copies->lastDrawnFrame > IdleFrames) {
            // Made again, from the pixels or the source, when next drawn.
            copies->copies.clear();
        }
    }
    std::erase_if(registry, [](const auto& watched) { return watched.expired(); });
}

void Texture::SceneReplaced() {
    auto& registry = GpuRegistry();
    for (const auto& watched : registry) {
        if (const auto copies = watched.lock()) copies->copies.clear();
    }
    std::erase_if(registry, [](const auto& watched) { return watched.expired(); });
}

// Watches every texture's copies without keeping them alive. A texture never
// reaches it from its destructor, so static destruction order does not matter.
std::vector<std::weak_ptr<Texture::GpuCopies>>& Texture::GpuRegistry() {
    static std::vector<std::weak_ptr<GpuCopies>> registry;
    return registry;
}

Texture::Texture(PassKey, std::filesystem::path path) : path_(std::move(path)) {}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::FromFile(std::filesystem::path path) {
    return std::make_shared<Texture>(PassKey{}, std::move(path));
}

std::shared_ptr<Texture> Texture::FromPainter(int width, int height, Painter paint) {
    if (!SizeIsValid(width, height) || !paint) {
        Log::Error(Module, "a texture of " + std::to_string(width) + " x " +
                               std::to_string(height) + " pixels cannot be painted");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(PassKey{}, std::filesystem::path{});
    texture->width_ = width;
    texture->height_ = height;
    texture->sizeKnown_ = true;
    texture->painter_ = std::move(paint);
    texture->state_ = State::Loaded;
    texture->rereadable_ = true;
    // Painted when first wanted, as a picture from a file is decoded then.
    texture->pixelsOnRendererOnly_ = true;
    return texture;
}

void Texture::Repainted() {
    if (!painter_ || state_ != State::Loaded) return;
    if (!pixelsOnRendererOnly_) painter_(pixels_);
    if (!gpu_ || gpu_->copies.empty()) return;
    EnsurePixels();
    UpdateCopies();
    // On the renderers only again, as they were.
    pixels_.clear();
    pixels_.shrink_to_fit();
    pixelsOnRendererOnly_ = true;
}

void Texture::UpdateCopies() const {
    for (const auto& [renderer, copy] : gpu_->copies) {
        if (copy && SDL_UpdateTexture(copy.get(), nullptr, pixels_.data(),
                                      width_ * static_cast<int>(sizeof(std::uint32_t))) != 0) {
            Log::Error(Module, std::string("cannot update a texture's copy: ") + SDL_GetError());
        }
    }
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height,
                                             std::vector<std::uint32_t> rgba) {
    if (!SizeIsValid(width, height) ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        Log::Error(Module, "a texture of " + std::to_string(width) + " x " +
                               std::to_string(height) + " pixels cannot be made from " +
                               std::to_string(rgba.size()) + " values");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(PassKey{}, std::filesystem::path{});
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->state_ = State::Loaded;
    return texture;
}

std::shared_ptr<Texture> Texture::FromBytes(const std::vector<std::uint8_t>& bytes,
                                            std::string name) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Log::Error(Module, "cannot decode a picture of " + std::to_string(bytes.size()) + " bytes");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(PassKey{}, std::filesystem::path{});
    texture->name_ = std::move(name);
    // The encoded picture is a fraction of the decoded one: kept, it lets the
    // decoded pixels go once they are on the renderer.
    texture->encoded_ = std::make_shared<const std::vector<std::uint8_t>>(bytes);
    // A PNG is measured from its header and decoded when its pixels are
    // first wanted: a picture that is never drawn is never decoded.
    if (const auto header = PngHeader::Read(bytes.data(), bytes.size())) {
        if (!SizeIsValid(header->width, header->height)) {
            Log::Error(Module, "cannot decode " + texture->Described() + ": its size " +
                                   std::to_string(header->width) + " x " +
                                   std::to_string(header->height) + " is not supported");
            return nullptr;
        }
        texture->width_ = header->width;
        texture->height_ = header->height;
        texture->sizeKnown_ = true;
        return texture;
    }
    std::string error;
    if (!texture->DecodeSource(texture->width_, texture->height_, texture->pixels_, error)) {
        Log::Error(Module, "cannot decode " + texture->Described() + ": " + error);
        return nullptr;
    }
    texture->state_ = State::Loaded;
    texture->rereadable_ = true;
    return texture;
}

bool Texture::DecodeSource(int& width, int& height, std::vector<std::uint32_t>& pixels,
                           std::string& error) const {
    if (painter_) {
        width = width_;
        height = height_;
        pixels.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
        painter_(pixels);
        return true;
    }
    // Checked before any decoder sees it.
    std::vector<std::uint8_t> head;
    std::uintmax_t fileSize = 0;
    if (encoded_) {
        fileSize = encoded_->size();
    } else {
        std::error_code sizeError;
        fileSize = std::filesystem::file_size(path_, sizeError);
        if (sizeError) {
            error = sizeError.message();
            return false;
        }
        std::ifstream in(path_, std::ios::binary);
        head.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(fileSize, HeadBytes)));
        in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<std::size_t>(in.gcount()));
    }
    const std::uint8_t* headBytes = encoded_ ? encoded_->data() : head.data();
    const std::size_t headSize = encoded_ ? std::min(encoded_->size(), HeadBytes) : head.size();
    if (const auto refused = RefusedBeforeDecoding(headBytes, headSize, fileSize)) {
        error = *refused;
        return false;
    }
    const bool png = PngHeader::Read(headBytes, headSize).has_value();
#ifndef __EMSCRIPTEN__
    // PNGs, the game's own pictures among them, go to a decoder that stops
    // where the bytes do; JPEGs are left to SDL_image, whose reader ends a
    // JPEG cut short as a whole one.
    if (png) {
        std::vector<std::uint8_t> whole;
        if (!encoded_) {
            std::ifstream in(path_, std::ios::binary);
            whole.resize(static_cast<std::size_t>(fileSize));
            in.read(reinterpret_cast<char*>(whole.data()),
                    static_cast<std::streamsize>(whole.size()));
            whole.resize(static_cast<std::size_t>(in.gcount()));
        }
        // Its size is the header's, checked above.
        PngDecoder decoder;
        const std::vector<std::uint8_t>& bytes = encoded_ ? *encoded_ : whole;
        if (!decoder.Decode(bytes.data(), bytes.size(), MaxSide, error)) return false;
        width = decoder.width;
        height = decoder.height;
        pixels = std::move(decoder.pixels);
        return true;
    }
#endif
    const ImageLibrary* image = ImageLibrary::Get(error);
    if (!image) return false;
    const std::unique_ptr<SDL_RWops, RwCloser> source(
        encoded_ ? SDL_RWFromConstMem(encoded_->data(), static_cast<int>(encoded_->size()))
                 : SDL_RWFromFile(path_.c_str(), "rb"));
    if (!source) {
        error = SDL_GetError();
        return false;
    }
    // Decoded as the kind checked above: SDL_image's own guess would hand a
    // JPEG with "<svg" inside to its vector loader.
    const SdlSurfacePtr decoded(png ? image->LoadPngRw(source.get())
                                    : image->LoadJpgRw(source.get()));
    if (!decoded) {
        error = SDL_GetError();
        return false;
    }
    return ReadSurface(*decoded, width, height, pixels, error);
}

std::string Texture::Described() const {
    if (!path_.empty()) return "the picture " + path_.string();
    return name_.empty() ? std::string("the picture") : "the picture " + name_;
}

void Texture::Decode() const {
    // One attempt only: a broken file logs once, not at every frame.
    state_ = State::Failed;
    std::string error;
    int width = 0;
    int height = 0;
    if (DecodeSource(width, height, pixels_, error)) {
        if (!sizeKnown_ || (width == width_ && height == height_)) {
            width_ = width;
            height_ = height;
            sizeKnown_ = true;
            state_ = State::Loaded;
            rereadable_ = true;
            return;
        }
        error = "it decodes to " + std::to_string(width) + " x " + std::to_string(height) +
                ", not the " + std::to_string(width_) + " x " + std::to_string(height_) +
                " its header gives";
    }
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    Log::Error(Module, "cannot decode " + Described() + ": " + error);
}

void Texture::EnsureSize() const {
    if (state_ != State::Pending || sizeKnown_) return;
    std::uint8_t bytes[PngHeader::Bytes] = {};
    std::size_t read = 0;
    if (!encoded_) {
        std::ifstream in(path_, std::ios::binary);
        in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
        read = static_cast<std::size_t>(in.gcount());
    }
    const auto header = encoded_ ? PngHeader::Read(encoded_->data(), encoded_->size())
                                 : PngHeader::Read(bytes, read);
    if (header && SizeIsValid(header->width, header->height)) {
        width_ = header->width;
        height_ = header->height;
        sizeKnown_ = true;
        return;
    }
    // Not a PNG (a JPEG's size is what it decodes to), or one that will not
    // decode: decoding says which.
    Decode();
}

int Texture::Width() const {
    EnsureSize();
    return width_;
}

int Texture::Height() const {
    EnsureSize();
    return height_;
}

void Texture::EnsurePixels() const {
    EnsureDecoded();
    if (!pixelsOnRendererOnly_) return;
    pixelsOnRendererOnly_ = false;
    int width = 0;
    int height = 0;
    std::string error;
    if (DecodeSource(width, height, pixels_, error) && width == width_ && height == height_) return;
    // The copies on renderers still draw; only reading the pixels comes up empty.
    pixels_.clear();
    Log::Error(Module, "cannot read " + Described() +
                           " again: " + (error.empty() ? "it changed size" : error));
}

const std::vector<std::uint32_t>& Texture::Pixels() const {
    EnsurePixels();
    return pixels_;
}

std::uint32_t Texture::PixelAt(int x, int y) const {
    EnsurePixels();
    if (pixels_.empty()) return 0;
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

bool Texture::SetPixels(std::vector<std::uint32_t> rgba) {
    EnsureDecoded();
    if (state_ != State::Loaded ||
        rgba.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        Log::Error(Module, "the pixels of a texture of " + std::to_string(width_) + " x " +
                               std::to_string(height_) + " cannot be set from " +
                               std::to_string(rgba.size()) + " values");
        return false;
    }
    pixels_ = std::move(rgba);
    // The file no longer holds what the texture shows.
    pixelsOnRendererOnly_ = false;
    rereadable_ = false;
    PixelsEdited();
    return true;
}

void Texture::PixelsEdited() {
    if (!gpu_ || state_ != State::Loaded ||
        pixels_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        return;
    }
    // A halved copy, made while the picture was read from its source, is
    // made again from the new pixels when next drawn.
    std::erase_if(gpu_->copies, [](const auto& entry) { return entry.second.halved; });
    UpdateCopies();
}

bool Texture::IsLoaded() const { return state_ == State::Loaded; }

void Texture::SetFilterMode(Filter filter) {
    filter_ = filter;
    if (!gpu_) return;
    for (const auto& [renderer, copy] : gpu_->copies) {
        if (copy) SDL_SetTextureScaleMode(copy.get(), ScaleModeOf(filter));
    }
}

SDL_Texture* Texture::GpuTexture(SDL_Renderer* renderer, float shownScale) const {
    if (!renderer) return nullptr;
    EnsureDecoded();
    if (state_ != State::Loaded) return nullptr;
    if (!gpu_) {
        gpu_ = std::make_shared<GpuCopies>();
        auto& registry = GpuRegistry();
        std::erase_if(registry, [](const auto& watched) { return watched.expired(); });
        registry.push_back(gpu_);
    }
    gpu_->lastDrawnFrame = DrawnFrames();
    auto& copies = gpu_->copies;
    const bool small = std::isfinite(shownScale) && shownScale <= 0.5f;
    if (const auto it = copies.find(renderer); it != copies.end()) {
        // Shown larger than a halved copy can give: made again at full size.
        if (!it->second.halved || small || !it->second) return it->second.get();
        copies.erase(it);
    }
    const bool halved =
        small && rereadable_ && !painter_ && width_ >= HalvedMinSide && height_ >= HalvedMinSide;
    EnsurePixels();
    if (pixels_.empty()) return nullptr;  // the source could not be read again (logged)

    int copyWidth = width_;
    int copyHeight = height_;
    std::vector<std::uint32_t> reduced;
    if (halved) reduced = Halved(pixels_, width_, height_, copyWidth, copyHeight);
    const std::vector<std::uint32_t>& uploaded = halved ? reduced : pixels_;
    SdlTexturePtr copy(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888,
                                         SDL_TEXTUREACCESS_STATIC, copyWidth, copyHeight));
    if (copy &&
        SDL_UpdateTexture(copy.get(), nullptr, uploaded.data(),
                          copyWidth * static_cast<int>(sizeof(std::uint32_t))) == 0 &&
        SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND) == 0) {
        SDL_SetTextureScaleMode(copy.get(), ScaleModeOf(filter_));
    } else {
        Log::Error(Module, "cannot upload a texture of " + std::to_string(width_) + " x " +
                               std::to_string(height_) + " pixels" +
                               (path_.empty() ? "" : " (" + path_.string() + ")") + ": " +
                               SDL_GetError());
        copy.reset();
    }
    SDL_Texture* const made = copy.get();
    copies.emplace(renderer, GpuCopies::Copy{std::move(copy), halved && made});
    // A picture read from a file is read again if its pixels are ever asked
    // for; until then the renderer's copy is the only one kept.
    if (made && rereadable_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
        pixelsOnRendererOnly_ = true;
    }
    return made;
}

std::size_t Texture::GpuCopyCount() const { return gpu_ ? gpu_->copies.size() : 0; }

void Texture::ForgetRenderer(SDL_Renderer* renderer) {
    auto& registry = GpuRegistry();
    for (const auto& watched : registry) {
        if (const auto copies = watched.lock()) copies->copies.erase(renderer);
    }
    std::erase_if(registry, [](const auto& watched) { return watched.expired(); });
}

}  // namespace engine
