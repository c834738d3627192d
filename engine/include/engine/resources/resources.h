#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/json_reader.h"

namespace engine {

class Sprite;

// Assets asked for by name ("Data/LevelsData", "Sprites/knife_3") from the
// resources folder, each loaded once per run and then kept.
class Resources {
public:
    // A catalogue read from "<name>.json" by T::FromJson(JsonReader&), which
    // reports what is wrong through the reader. Nothing (and every problem in
    // the log, naming the file and the field) when it cannot be read or is invalid.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view name);

    // "<name>.png", with the pivot, scale and border its folder's manifest.json
    // gives (centre, 100 pixels per unit and no border otherwise; a border that
    // is not four whole texels within the picture is warned of and left out).
    // The picture is decoded when first drawn. Nothing, with an error, when the
    // file does not exist.
    static std::shared_ptr<Sprite> LoadSprite(std::string_view name);

    static std::filesystem::path PathOf(std::string_view name, std::string_view extension);

private:
    static std::optional<nlohmann::json> ReadJson(std::string_view name,
                                                  std::vector<std::string>& errors);
    static std::shared_ptr<const void>* Cached(std::string_view key);
    static void Store(const std::string& key, std::shared_ptr<const void> value);
};

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view name) {
    // Looked up in a kept string: a catalogue asked for at every knife shown
    // costs no allocation once loaded.
    thread_local std::string lookup;
    lookup.assign("json:").append(name);
    if (const auto* cached = Cached(lookup)) return std::static_pointer_cast<const T>(*cached);
    const std::string key = lookup;
    std::shared_ptr<const T> loaded;
    std::vector<std::string> errors;
    if (const auto json = ReadJson(name, errors)) {
        JsonReader reader(*json, std::string(name) + ".json", errors);
        T value = T::FromJson(reader);
        if (errors.empty()) loaded = std::make_shared<const T>(std::move(value));
    }
    for (const std::string& error : errors) Log::Error("resources", error);
    // A failure is kept too: its errors are logged once, not at every request.
    Store(key, loaded);
    return loaded;
}

}  // namespace engine
