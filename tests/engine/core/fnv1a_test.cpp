#include <gtest/gtest.h>

#include <string>

#include "engine/core/fnv1a.h"

using engine::Fnv1a32;
using engine::Fnv1a64;

// The published test vectors: replay chunks checked by one build are checked
// alike by every other, and by the format's own readers.
TEST(Fnv1aTest, GivesThePublishedValues) {
    const struct {
        const char* text;
        std::uint32_t h32;
        std::uint64_t h64;
    } cases[] = {
        {"", 0x811c9dc5u, 0xcbf29ce484222325ull},
        {"a", 0xe40c292cu, 0xaf63dc4c8601ec8cull},
        {"foobar", 0xbf9cf968u, 0x85944171f73967e8ull},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fnv1a32().Add(c.text).Value(), c.h32) << c.text;
        EXPECT_EQ(Fnv1a64().Add(c.text).Value(), c.h64) << c.text;
        // Fed in pieces, or carried on from a value, it is the same.
        const std::string text = c.text;
        const std::string head = text.substr(0, text.size() / 2);
        const std::string tail = text.substr(text.size() / 2);
        EXPECT_EQ(Fnv1a64().Add(head).Add(tail).Value(), c.h64) << c.text;
        EXPECT_EQ(Fnv1a32(Fnv1a32().Add(head).Value()).Add(tail).Value(), c.h32) << c.text;
    }
    // A number goes in as its four bytes, the lowest first.
    EXPECT_EQ(Fnv1a64().Add(std::uint32_t{0x64636261}).Value(), Fnv1a64().Add("abcd").Value());
}
