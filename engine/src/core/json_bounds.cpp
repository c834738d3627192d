/*
 * Checks a JSON text for size and nesting depth in one scan without parsing it, returning an empty
 * string when it is within both limits and otherwise a phrase giving the reason.
 */
#include "engine/core/json_bounds.h"

namespace engine {

std::string JsonBounds::Past(std::string_view text) {
    constexpr std::size_t Megabyte = std::size_t{1024} * 1024;
    if (text.size() > MostBytes) {
        return "holds " + std::to_string(text.size() / Megabyte) + " MB, more than " +
               std::to_string(MostBytes / Megabyte);
    }
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash cannot close the string, so in "a\"[" the bracket is
            // still text and adds no depth.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MostDepth)
                return "nests deeper than " + std::to_string(MostDepth) + " levels";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

}  // namespace engine
