/*
 * Compares two ways of turning numbers into text and back: the plain entry points and the detail
 * helpers named after printf and strtod. Each value or text goes through both, so a difference
 * between them fails here. A few literal results also fix the format itself, which agreement alone
 * would leave open.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/float_text.h"

namespace {

using namespace engine;

// The browser build writes and reads numbers through printf and strtod; the
// desktop through std::to_chars and std::from_chars. Both must agree.
TEST(FloatTextTest, ThePrintfFormsWriteWhatToCharsWrites) {
    // The range runs from the smallest subnormal float, 1e-45f, to 3.4e38f, just below the
    // largest.
    const float floats[] = {0.0f,       0.1f,   2.5f,    100.0f, 1e20f,     1e-5f,
                            123456.78f, -7.25f, 3.4e38f, 1e-45f, 1000000.0f};
    for (const float value : floats) {
        SCOPED_TRACE(value);
        EXPECT_EQ(detail::ShortestByPrintf(value, false), ShortestText(value));
        EXPECT_EQ(detail::ShortestByPrintf(value, true), ShortestScientificText(value));
    }
    // 12345678901234567.0 lies above 2^53, where doubles no longer hold every integer.
    const double doubles[] = {0.3,  1.0 / 3.0,           2.5,   1e300, 5e-324,
                              -0.0, 12345678901234567.0, 100.0, 0.001};
    for (const double value : doubles) {
        SCOPED_TRACE(value);
        EXPECT_EQ(detail::ShortestByPrintf(value, false), ShortestText(value));
    }
    EXPECT_EQ(ShortestText(0.1f), "0.1");
    EXPECT_EQ(ShortestText(1e20f), "1e+20");
    EXPECT_EQ(ShortestScientificText(0.1f), "1e-01");
}

TEST(FloatTextTest, ParsingTakesTheWholeTextOrNothingInBothForms) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // strtod by itself skips leading blanks and takes "+1" and "0x10", so those rows demand checks
    // around it.
    const Case cases[] = {
        {"1.5", 1.5},         {"-2", -2.0},         {"1e3", 1000.0},        {"0.1", 0.1},
        {".5", 0.5},          {"", std::nullopt},   {"+1", std::nullopt},   {" 1", std::nullopt},
        {"1 ", std::nullopt}, {"1x", std::nullopt}, {"0x10", std::nullopt}, {"abc", std::nullopt},
        {"-", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDouble(c.text), c.value);
        EXPECT_EQ(detail::ParseByStrtod<double>(c.text), c.value);
        // Narrowing the expected double gives the float answer; a refused text stays nullopt.
        const std::optional<float> asFloat =
            c.value ? std::optional<float>(static_cast<float>(*c.value)) : std::nullopt;
        EXPECT_EQ(ParseFloat(c.text), asFloat);
        EXPECT_EQ(detail::ParseByStrtod<float>(c.text), asFloat);
    }
}

}  // namespace
