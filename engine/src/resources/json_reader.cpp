#include "engine/resources/json_reader.h"

#include <cmath>
#include <limits>

namespace engine {

JsonReader::JsonReader(const nlohmann::json& value, std::string file,
                       std::vector<std::string>& errors, std::string path)
    : value_(value), file_(std::move(file)), errors_(errors), path_(std::move(path)) {}

bool JsonReader::Has(std::string_view key) const {
    return value_.is_object() && value_.contains(key);
}

// With the path "levels[2]", the key "speed" gives "levels[2].speed"; at the top of the document
// it is just "speed".
std::string JsonReader::FieldPath(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void JsonReader::Fail(std::string_view problem) {
    errors_.push_back(file_ + ": " + (path_.empty() ? "the document" : path_) + " " +
                      std::string(problem));
}

void JsonReader::Fail(std::string_view key, std::string_view problem) {
    errors_.push_back(file_ + ": " + FieldPath(key) + " " + std::string(problem));
}

// Null means the field cannot be read, and what had to be reported already has been, so callers
// add no second message. An explicit JSON null counts as present and is later refused for its
// type.
const nlohmann::json* JsonReader::Find(std::string_view key, bool optional) {
    if (!value_.is_object()) {
        Fail("is not an object");
        return nullptr;
    }
    const auto it = value_.find(key);
    if (it == value_.end()) {
        if (!optional) Fail(key, "is missing");
        return nullptr;
    }
    return &*it;
}

std::int32_t JsonReader::Int(std::string_view key, std::optional<std::int32_t> fallback) {
    const nlohmann::json* field = Find(key, fallback.has_value());
    if (!field) return fallback.value_or(0);
    // Goes by how the number is written: 3 passes, 3.0 does not.
    if (field->is_number_integer()) {
        // Taken as 64 bits first, so that 3000000000 is refused and not wrapped into a negative
        // int.
        const auto v = field->get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() &&
            v <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(v);
        }
    }
    Fail(key, "is " + field->dump() + ", not a whole number");
    return fallback.value_or(0);
}

float JsonReader::Float(std::string_view key, std::optional<float> fallback) {
    const nlohmann::json* field = Find(key, fallback.has_value());
    if (!field) return fallback.value_or(0.0f);
    // Whole numbers are accepted as well, so 2 reads as 2.0.
    if (field->is_number()) {
        const double v = field->get<double>();
        if (std::isfinite(v)) return static_cast<float>(v);
    }
    Fail(key, "is " + field->dump() + ", not a number");
    return fallback.value_or(0.0f);
}

bool JsonReader::Bool(std::string_view key, std::optional<bool> fallback) {
    const nlohmann::json* field = Find(key, fallback.has_value());
    if (!field) return fallback.value_or(false);
    if (field->is_boolean()) return field->get<bool>();
    Fail(key, "is " + field->dump() + ", not true or false");
    return fallback.value_or(false);
}

std::string JsonReader::Text(std::string_view key, const std::optional<std::string>& fallback) {
    const nlohmann::json* field = Find(key, fallback.has_value());
    if (!field) return fallback.value_or(std::string());
    if (field->is_string()) return field->get<std::string>();
    Fail(key, "is " + field->dump() + ", not a text");
    return fallback.value_or(std::string());
}

// Takes "#RRGGBB", "#RRGGBBAA" or a list of three or four numbers from 0 to 1; without an alpha
// the colour is opaque. Both forms fall through to one message when they do not fit. The last
// resort is white.
Color JsonReader::ColorValue(std::string_view key, std::optional<Color> fallback) {
    const nlohmann::json* field = Find(key, fallback.has_value());
    if (!field) return fallback.value_or(Color::White());
    if (field->is_string()) {
        const std::string text = field->get<std::string>();
        // All digits are checked before any is converted, because std::stoi throws on text that is
        // no number.
        const bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                         text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (hex) {
            // Reads two digits from the given position: in "#FF8000", channel(1) is 255 / 255 = 1
            // and channel(3) is 128 / 255, about 0.5.
            const auto channel = [&](std::size_t at) {
                return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
            };
            return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
        }
    } else if (field->is_array() && (field->size() == 3 || field->size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t i = 0; i < field->size(); ++i) {
            const auto& v = (*field)[i];
            // The order matters: get<double>() throws on a value that is not a number, and once ok
            // is false nothing more is read.
            ok = ok && v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0;
            if (ok) c[i] = v.get<float>();
        }
        if (ok) return {c[0], c[1], c[2], c[3]};
    }
    Fail(key, "is " + field->dump() + ", not a colour (\"#RRGGBB\" or [r, g, b, a] from 0 to 1)");
    return fallback.value_or(Color::White());
}

void JsonReader::List(std::string_view key, const std::function<void(JsonReader&)>& each,
                      bool requireOne) {
    // A list is always required, so a missing one is reported; an empty one is fine unless
    // requireOne is set.
    const nlohmann::json* field = Find(key, false);
    if (!field) return;
    if (!field->is_array()) {
        Fail(key, "is not a list");
        return;
    }
    if (requireOne && field->empty()) {
        Fail(key, "is empty; it needs at least one entry");
        return;
    }
    for (std::size_t i = 0; i < field->size(); ++i) {
        // Entries are named by their index from 0, so the third one under "levels" reads as
        // "levels[2]".
        JsonReader element = Element((*field)[i], FieldPath(key) + "[" + std::to_string(i) + "]");
        each(element);
    }
}

JsonReader JsonReader::Object(std::string_view key) {
    // Stands in for a missing or mistyped object, so the caller can go on reading; each required
    // field it asks for is then reported too. Static, so it outlives the readers made over it.
    static const nlohmann::json missing = nlohmann::json::object();
    const nlohmann::json* field = Find(key, false);
    if (field && !field->is_object()) Fail(key, "is not an object");
    return Element(field && field->is_object() ? *field : missing, FieldPath(key));
}

}  // namespace engine
