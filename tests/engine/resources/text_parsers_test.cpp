/*
 * Checks that ParseNumberList fails on fewer than four numbers and then leaves the output
 * untouched. It also checks that decimals read the same under a comma-decimal numeric locale.
 */
#include "engine/resources/text_parsers.h"

#include <gtest/gtest.h>

#include <clocale>

TEST(CatalogueParsers, NumberListNeedsFourPiecesAndIgnoresTheLocale) {
    float out[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    EXPECT_FALSE(ParseNumberList("1 2 3", out));
    EXPECT_EQ(out[0], 9.0f);
    EXPECT_EQ(out[3], 9.0f);

    // A comma-decimal user locale must not change how "0.5" reads.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name that setlocale returns may be overwritten by the next call, so it is copied before
    // switching. The locale is restored before any assertion can end the test.
    const std::string saved = previous != nullptr ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Five numbers are given, and only the first four are written: an extra piece is ignored, not
    // rejected.
    const bool parsed = ParseNumberList("0.5 -2 3.25 4 99", out);
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[1], -2.0f);
    EXPECT_EQ(out[2], 3.25f);
    EXPECT_EQ(out[3], 4.0f);
}
