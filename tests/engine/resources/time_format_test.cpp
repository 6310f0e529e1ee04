/*
 * Checks FormatTime. Under an hour it prints zero-padded minutes and seconds, and from an hour on
 * it prints hours, minutes and seconds. Fractions are dropped, and negative or NaN input prints
 * 00:00.
 */
#include "engine/resources/time_format.h"

#include <gtest/gtest.h>

#include <limits>

TEST(CatalogueTime, FormatsMinutesAndHours) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 3725 s is 1 h, 2 min and 5 s, giving 01:02:05. 59.9 s truncates to 00:59. Hours are not
    // capped at two digits, so 360000 s gives 100:00:00.
    const Case cases[] = {
        {0.0f, "00:00"},        {59.9f, "00:59"},
        {60.0f, "01:00"},       {3599.9f, "59:59"},
        {3600.0f, "01:00:00"},  {3725.0f, "01:02:05"},
        {36000.0f, "10:00:00"}, {360000.0f, "100:00:00"},
        {-5.0f, "00:00"},       {std::numeric_limits<float>::quiet_NaN(), "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(FormatTime(c.seconds), c.text);
    }
    // Far beyond any play time, yet still defined.
    EXPECT_FALSE(FormatTime(std::numeric_limits<float>::infinity()).empty());
}
