#include "engine/resources/resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/json_bounds.h"
#include "engine/core/runtime.h"

namespace engine {

std::filesystem::path Resources::PathOf(std::string_view name, std::string_view extension) {
    std::filesystem::path path = Runtime::Current().Options().resourcesFolder / std::string(name);
    // Appended, not replaced, so a dot in the name survives: "a.b" becomes "a.b.json".
    path += extension;
    return path;
}

std::optional<nlohmann::json> Resources::ReadJson(std::string_view name,
                                                  std::vector<std::string>& errors) {
    const std::filesystem::path path = PathOf(name, ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(std::string(name) + ".json: cannot be read (looked for " + path.string() +
                         ")");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (const std::string past = JsonBounds::Past(text.str()); !past.empty()) {
        errors.push_back(std::string(name) + ".json: " + past);
        return std::nullopt;
    }
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        errors.push_back(std::string(name) + ".json: is not valid JSON");
        return std::nullopt;
    }
    return json;
}

// Null means nothing was stored under the key; an entry may itself hold a null pointer, as
// LoadSprite stores for a missing picture. The type is erased, so the caller must cast back to
// what was stored, which the key's prefix tells.
std::shared_ptr<const void>* Resources::Cached(std::string_view key) {
    auto& cache = Runtime::Current().ResourceCache();
    const auto it = cache.find(key);
    return it == cache.end() ? nullptr : &it->second;
}

void Resources::Store(const std::string& key, std::shared_ptr<const void> value) {
    Runtime::Current().ResourceCache()[key] = std::move(value);
}

}  // namespace engine
