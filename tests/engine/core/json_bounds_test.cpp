/*
 * Probes JsonBounds::Past with texts on both sides of its depth and size limits: an empty answer
 * means within them, otherwise it words the reason. The second test puts the same deep nesting in
 * a replay's header and expects ParseReplay to pass that reason on in its error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/json_bounds.h"
#include "engine/replay/replay.h"

using engine::JsonBounds;

namespace {

// Balanced, so the depth is exactly the count: Nested(3) gives "[[[]]]".
std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<std::size_t>(depth), open) +
           std::string(static_cast<std::size_t>(depth), close);
}

}  // namespace

TEST(JsonBoundsTest, DepthAndSizeAreBoundedAndStringsDoNotCount) {
    const struct {
        const char* what;
        std::string text;
        const char* past;  // empty: within
    } cases[] = {
        {"the game's own kind", R"({"time": 120, "lives": [1, {"a": 2}]})", ""},
        {"64 levels", Nested(64), ""},
        {"65 levels", Nested(65), "nests deeper than 64 levels"},
        {"70,000 levels of objects", Nested(70000, '{', '}'), "nests deeper than 64 levels"},
        {"brackets in a string", "[\"" + std::string(1000, '[') + "\"]", ""},
        {"an escaped quote does not end the string", "[\"\\\"" + std::string(100, '{') + "\"]", ""},
        {"past 16 MB", "[" + std::string(17 * 1024 * 1024, ' ') + "]", "more than 16"},
    };
    for (const auto& c : cases) {
        const std::string past = JsonBounds::Past(c.text);
        // Empty is compared outright: find("") succeeds in every string, so the other branch would
        // let a wrongful refusal pass.
        if (*c.past == '\0') {
            EXPECT_EQ(past, "") << c.what;
        } else {
            EXPECT_NE(past.find(c.past), std::string::npos) << c.what << ": " << past;
        }
    }
}

// A replay whose header nests 70,000 deep is refused as such, never parsed.
TEST(JsonBoundsTest, AReplayHeaderNestedDeepIsRefused) {
    // The header's own brace is a level too, so the arrays start at the second.
    const std::string bytes = std::string(engine::ReplayMagic) + " " +
                              std::to_string(engine::ReplayFormatVersion) +
                              "\n{\"rules\":" + Nested(70000) + "}\n";
    const engine::ReplayReadResult read = engine::ParseReplay(bytes);
    EXPECT_FALSE(read.replay);
    EXPECT_NE(read.error.find("the header nests deeper than 64 levels"), std::string::npos)
        << read.error;
}
