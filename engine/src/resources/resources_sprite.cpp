#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

struct SpriteManifest {
    nlohmann::json entries = nlohmann::json::object();
};

}  // namespace

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view name) {
    const std::string key = "sprite:" + std::string(name);
    if (const auto* cached = Cached(key)) {
        return std::const_pointer_cast<Sprite>(std::static_pointer_cast<const Sprite>(*cached));
    }
    const std::filesystem::path path = PathOf(name, ".png");
    std::shared_ptr<Sprite> sprite;
    if (!std::filesystem::exists(path)) {
        Log::Error("resources",
                   std::string(name) + ".png: no such picture (looked for " + path.string() + ")");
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
                auto json = nlohmann::json::parse(text.str(), nullptr, false);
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
        }
        sprite = Sprite::Create(Texture::FromFile(path), RectInt{}, pivot, pixelsPerUnit);
        if (sprite) sprite->SetName(file);
    }
    Store(key, sprite);
    return sprite;
}

}  // namespace engine
