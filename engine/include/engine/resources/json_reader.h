#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace engine {

// Reads one JSON value with its path at hand ("mediumLevels[2].enemyHealth"),
// so that every complaint names the file and the field. Reads never throw:
// a missing or mistyped field adds an error and yields a default.
class JsonReader {
public:
    JsonReader(const nlohmann::json& value, std::string file, std::vector<std::string>& errors,
               std::string path = {});

    const nlohmann::json& Value() const { return value_; }
    const std::string& Path() const { return path_; }
    const std::string& File() const { return file_; }
    bool IsObject() const { return value_.is_object(); }
    bool Has(std::string_view key) const;

    // A field of this object. Missing fields are an error unless optional.
    std::int32_t Int(std::string_view key, std::optional<std::int32_t> fallback = std::nullopt);
    float Float(std::string_view key, std::optional<float> fallback = std::nullopt);
    bool Bool(std::string_view key, std::optional<bool> fallback = std::nullopt);
    std::string Text(std::string_view key,
                     const std::optional<std::string>& fallback = std::nullopt);
    // "#RRGGBB", "#RRGGBBAA", or a list of three or four numbers from 0 to 1.
    engine::Color ColorValue(std::string_view key, std::optional<Color> fallback = std::nullopt);
    // One of the names, by text; an unknown name is an error naming the allowed ones.
    template <class Enum>
    Enum Name(std::string_view key, const std::vector<std::pair<std::string_view, Enum>>& names,
              std::optional<Enum> fallback = std::nullopt);
    // Each element of an array field, read by `each`; optionally at least one.
    void List(std::string_view key, const std::function<void(JsonReader&)>& each, bool requireOne);
    JsonReader Object(std::string_view key);

    // Adds an error at this value's path, or at one of its fields.
    void Fail(std::string_view problem);
    void Fail(std::string_view key, std::string_view problem);
    JsonReader Element(const nlohmann::json& value, std::string path) const {
        return JsonReader(value, file_, errors_, std::move(path));
    }
    std::string FieldPath(std::string_view key) const;

private:
    const nlohmann::json* Find(std::string_view key, bool optional);

    const nlohmann::json& value_;
    std::string file_;
    std::vector<std::string>& errors_;
    std::string path_;
};

template <class Enum>
Enum JsonReader::Name(std::string_view key,
                      const std::vector<std::pair<std::string_view, Enum>>& names,
                      std::optional<Enum> fallback) {
    const nlohmann::json* field = Find(key, fallback.has_value());
    if (!field) return fallback.value_or(names.front().second);
    if (field->is_string()) {
        const std::string text = field->get<std::string>();
        for (const auto& [name, value] : names) {
            if (name == text) return value;
        }
    }
    std::string allowed;
    for (const auto& [name, value] : names)
        allowed += (allowed.empty() ? "" : ", ") + std::string(name);
    Fail(key, "is " + field->dump() + ", not one of " + allowed);
    return fallback.value_or(names.front().second);
}

}  // namespace engine
