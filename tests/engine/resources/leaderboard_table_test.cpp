/*
 * Tests the leaderboard table, both loading a parsed XML document and ending the program when the
 * file cannot be loaded.
 */
#include "engine/resources/leaderboard_table.h"

#include <gtest/gtest.h>

#include "engine/resources/load_error.h"
#include "engine/resources/repository_manager.h"
#include "tests/test_kit/global_guard.h"
#include "tests/test_kit/parsed_xml.h"

// Children count whatever their tag, but only when both name and leaderboard_id are present. An
// empty id still counts, so three entries load. Lookup is case-sensitive, and unknown names give
// an empty string.
TEST(CatalogueLeaderboard, SkipsChildrenLackingAnAttribute) {
    QRV::TestKit::ParsedXml xml(
        "<leaderboards>"
        "  <board name=\"Score\" leaderboard_id=\"lb.score\"/>"
        "  <anything name=\"Stars\" leaderboard_id=\"lb.stars\"/>"
        "  <board name=\"NoId\"/>"
        "  <board leaderboard_id=\"lb.nameless\"/>"
        "  <board name=\"Empty\" leaderboard_id=\"\"/>"
        "</leaderboards>");
    ASSERT_TRUE(xml);
    JCLeaderboardTable table;
    table.LoadDocument(xml.document);
    EXPECT_EQ(table.Ids().size(), 3u);
    EXPECT_EQ(table.GetId("Score"), "lb.score");
    EXPECT_EQ(table.GetId("Stars"), "lb.stars");
    EXPECT_EQ(table.GetId("Empty"), "");
    EXPECT_EQ(table.GetId("NoId"), "");
    EXPECT_EQ(table.GetId("score"), "");
}

TEST(CatalogueLeaderboardDeathTest, MissingFileEndsTheProgram) {
    // The threadsafe death-test style re-executes the test binary for the child, and the expected
    // output must match the load-error text naming the file.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("QUORVEL_NO_MESSAGEBOX", "1", 1);
    EXPECT_EXIT(
        {
            QRV::TestKit::GlobalGuard globals;
            globals.Set(QRV::g_repositoryManager, nullptr);  // nothing registered: every key is missing
            JCLeaderboardTable table;
            table.Load("leaderboard.xml");
        },
        ::testing::ExitedWithCode(kLoadErrorExitCode), "\\[leaderboard\\.xml\\] Ошибка загрузки");
}
