#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/json_bounds.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// The empty object by default lets a folder without a manifest be searched like any other, simply
// finding no entry.
struct SpriteManifest {
    nlohmann::json entries = nlohmann::json::object();
};

// 64 bits hold any 32-bit size from the file, and keep the sums of borders from overflowing.
struct PictureSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// From the PNG's header alone: the picture itself is decoded only when drawn.
std::optional<PictureSize> PngSize(const std::filesystem::path& path) {
    // 24 bytes reach just past the width at offset 16 and the height at 20. A shorter file fails
    // the read and gives no size.
    std::array<unsigned char, 24> head{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    // The signature, then the length and name of the IHDR chunk, which a PNG must have first. A
    // JPEG fails here, so a picture of that kind cannot have a border.
    constexpr std::array<unsigned char, 16> Start{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (!std::equal(Start.begin(), Start.end(), head.begin())) return std::nullopt;
    const auto word = [&head](std::size_t at) {
        // PNG numbers are stored with the highest byte first: 0, 0, 1, 0 is 256.
        return (std::int64_t{head[at]} << 24) | (std::int64_t{head[at + 1]} << 16) |
               (std::int64_t{head[at + 2]} << 8) | std::int64_t{head[at + 3]};
    };
    return PictureSize{word(16), word(20)};
}

// "border": [left, bottom, right, top] in texels, each pair within the
// picture. Anything else is named in a warning and the picture is not sliced.
SpriteBorder ReadBorder(const nlohmann::json& entry, std::string_view name,
                        const std::filesystem::path& path) {
    const auto found = entry.find("border");
    // Having no border is normal and gives no warning.
    if (found == entry.end()) return {};
    const auto refuse = [name](const std::string& why) {
        Log::Warning("resources", std::string(name) + ": border " + why + "; drawn unsliced");
        return SpriteBorder{};
    };
    const nlohmann::json& value = *found;
    if (!value.is_array() || value.size() != 4) {
        return refuse("must be [left, bottom, right, top], not " + value.dump());
    }
    std::array<std::int64_t, 4> sides{};
    for (std::size_t i = 0; i < 4; ++i) {
        // The type is tested before the value is read. The upper limit keeps the casts to int at
        // the end exact.
        if (!value[i].is_number_integer() || value[i].get<std::int64_t>() < 0 ||
            value[i].get<std::int64_t>() > std::numeric_limits<int>::max()) {
            return refuse("must be four whole numbers of at least 0, not " + value.dump());
        }
        sides[i] = value[i].get<std::int64_t>();
    }
    // The picture is opened only once the four numbers are known to be usable.
    const std::optional<PictureSize> size = PngSize(path);
    if (!size) return refuse("cannot be checked: the picture's size cannot be read");
    // Opposite sides may meet but not overlap: in a width of 64, 32 and 32 fit, while 40 and 30
    // make 70 and are refused.
    if (sides[0] + sides[2] > size->width || sides[1] + sides[3] > size->height) {
        return refuse(value.dump() + " does not fit in the picture of " +
                      std::to_string(size->width) + " x " + std::to_string(size->height));
    }
    return {static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
            static_cast<int>(sides[3])};
}

// A picture is a PNG; an opaque one may be a JPEG instead, as the web's
// download packs its skies.
std::filesystem::path PicturePath(std::string_view name) {
    // The PNG wins when both exist. When neither does, its path is returned all the same, so the
    // caller's error names the file that was expected.
    std::filesystem::path png = Resources::PathOf(name, ".png");
    if (std::error_code error; !std::filesystem::exists(png, error)) {
        std::filesystem::path jpeg = Resources::PathOf(name, ".jpg");
        if (std::filesystem::exists(jpeg, error)) return jpeg;
    }
    return png;
}

}  // namespace

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view name) {
    // Built in a kept string: a picture already loaded, asked for at every
    // knife or label a match makes, costs no allocation.
    thread_local std::string lookup;
    lookup.assign("sprite:").append(name);
    if (const auto* cached = Cached(lookup)) {
        return std::const_pointer_cast<Sprite>(std::static_pointer_cast<const Sprite>(*cached));
    }
    const std::string key = lookup;
    const std::filesystem::path path = PicturePath(name);
    std::shared_ptr<Sprite> sprite;
    std::error_code unreadable;
    if (!std::filesystem::exists(path, unreadable)) {
        Log::Error("resources", std::string(name) + ".png: " +
                                    (unreadable ? "cannot be read (" + unreadable.message() + ": "
                                                : "no such picture (looked for ") +
                                    path.string() + ")");
    } else {
        // The folder's manifest gives each picture its pivot and scale.
        const std::string folder = std::filesystem::path(std::string(name)).parent_path().string();
        const std::string manifestKey = "manifest:" + folder;
        std::shared_ptr<const SpriteManifest> manifest;
        if (const auto* cachedManifest = Cached(manifestKey)) {
            manifest = std::static_pointer_cast<const SpriteManifest>(*cachedManifest);
        } else {
            auto loaded = std::make_shared<SpriteManifest>();
            std::ifstream in(path.parent_path() / "manifest.json");
            if (in) {
                std::ostringstream text;
                text << in.rdbuf();
                auto json = JsonBounds::Past(text.str()).empty()
                                ? nlohmann::json::parse(text.str(), nullptr, false)
                                : nlohmann::json();
                if (json.is_object()) {
                    loaded->entries = std::move(json);
                } else {
                    Log::Warning("resources", folder + "/manifest.json is not a JSON object");
                }
            }
            manifest = loaded;
            Store(manifestKey, manifest);
        }
        Vector2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = Sprite::DefaultPixelsPerUnit;
        SpriteBorder border;
        const std::string file = path.stem().string();
        if (const auto it = manifest->entries.find(file); it != manifest->entries.end()) {
            const auto& entry = *it;
            if (entry.contains("pivot") && entry["pivot"].is_array() &&
                entry["pivot"].size() == 2 && entry["pivot"][0].is_number() &&
                entry["pivot"][1].is_number()) {
                pivot = {entry["pivot"][0].get<float>(), entry["pivot"][1].get<float>()};
            }
            if (entry.contains("pixelsPerUnit") && entry["pixelsPerUnit"].is_number() &&
                entry["pixelsPerUnit"].get<float>() > 0.0f) {
                pixelsPerUnit = entry["pixelsPerUnit"].get<float>();
            }
            border = ReadBorder(entry, name, path);
        }
        sprite = Sprite::Create(Texture::FromFile(path), RectInt{}, pivot, pixelsPerUnit, border);
        if (sprite) sprite->SetName(file);
    }
    Store(key, sprite);
    return sprite;
}

}  // namespace engine
