/*
 * Checks the hot-spot helpers: the nine names map to 0 through 8 in row order, any other string
 * falls back to HS_MID, and only 0 to 8 count as anchors.
 */
#include "engine/resources/hot_spot.h"

#include <gtest/gtest.h>

TEST(CatalogueHotSpot, NamesAreExactAndCaseSensitive) {
    const char* names[] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID", "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
    for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(QRV::ParseHotSpot(names[i]), i) << names[i];
    for (const char* other : {"hs_ul", "HS_DR ", "", "HS_", "HS_MIDDLE", "8"}) {
        EXPECT_EQ(QRV::ParseHotSpot(other), QRV::HS_MID) << '"' << other << '"';
    }
}

TEST(CatalogueHotSpot, OnlyZeroToEightAreAnchorsWithAColumnAndRow) {
    const struct {
        int32_t value;
        bool anchor;
        int32_t column, row;
    } cases[] = {{-1, false, 0, 0}, {0, true, 0, 0}, {4, true, 1, 1},
                 {5, true, 2, 1},   {8, true, 2, 2}, {9, false, 0, 0}};
    // Values run row by row, three per row, so 5 is column 2, row 1. Out-of-range values give
    // column 0, row 0.
    for (const auto& c : cases) {
        EXPECT_EQ(QRV::IsHotSpot(c.value), c.anchor) << c.value;
        EXPECT_EQ(QRV::HotSpotColumn(c.value), c.column) << c.value;
        EXPECT_EQ(QRV::HotSpotRow(c.value), c.row) << c.value;
    }
}
