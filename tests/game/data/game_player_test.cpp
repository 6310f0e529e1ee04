/*
 * Checks gcPlayer's statistics, volumes, items, hearts and save forms by driving its calls and
 * reading the results back. Statistic tests run IncrementStatistic, DecrementStatistic and
 * ResetStatistic in sequence on one player and read each value together with its "_max" companion.
 * Save tests feed out-of-range numbers to LoadXml, then round-trip through SaveXml or
 * WriteBinary/ReadBinary, including cut streams and streams with inflated lengths. The binary test
 * installs a fixed calendar clock and clears it with SetCalendarClock(nullptr) at its end.
 */
#include "game/data/game_player.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/calendar_clock.h"

namespace {

// Returns -12345 when the player has no such statistic, so a test can tell a missing "_max"
// companion apart from one that holds 0.
int32_t StatOf(const gcPlayer& player, const std::string& name) {
    const JSProperty* property = player.GetStatistic(name);
    return property != nullptr ? property->intValue : -12345;
}

TEST(GamePlayerTest, StatisticsKeepTheirMaximum) {
    // One step of a sequence run on a single player; each expected value is the running result
    // after all earlier rows, not after this row alone.
    struct Case {
        const char* op;  // "inc", "dec" or "reset"
        const char* name;
        int32_t amount;
        int32_t value;
        int32_t max;  // of name + "_max"; -12345 when there is none
    };
    // Money trail: +50 gives 50, max 50; -40 gives 10, max unchanged; +20 gives 30, still below
    // 50; +50 gives 80 and raises the max; -70 then -15 leave -5, max 80. Adding INT32_MAX to -5
    // gives INT32_MAX-5, which becomes the new max, and adding 17 more clamps both value and max
    // to INT32_MAX.
    const Case cases[] = {
        {"inc", "money", 50, 50, 50},
        {"dec", "money", 40, 10, 50},
        {"inc", "money", 20, 30, 50},  // below the old maximum: it stays
        {"inc", "money", 50, 80, 80},
        {"dec", "money", 70, 10, 80},
        {"dec", "money", 15, -5, 80},  // the shop checks first; the count does not stop at 0
        {"inc", "without_error_in_row", 3, 3, 3},
        {"reset", "without_error_in_row", 0, 0, 3},
        {"inc", "new_counter", 7, 7, -12345},  // an unknown name starts at 0
        {"inc", "hint_use", std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), -12345},
        {"inc", "hint_use", 1, std::numeric_limits<int32_t>::max(), -12345},  // stops at the top, never wraps
        {"dec", "fail_level_in_row", 1, -1, 0},
        {"reset", "fail_level_in_row", 0, 0, 0},
        {"inc", "money", std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max() - 5,
         std::numeric_limits<int32_t>::max() - 5},
        // A win on the most money keeps the most money, and its maximum follows.
        {"inc", "money", 17, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
        {"dec", "without_hint_in_row", std::numeric_limits<int32_t>::max(), -std::numeric_limits<int32_t>::max(), 0},
        {"dec", "without_hint_in_row", 2, std::numeric_limits<int32_t>::min(), 0},  // stops at the bottom
        {"dec", "without_hint_in_row", std::numeric_limits<int32_t>::min(), 0, 0},
        {"dec", "hint_use", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -12345},
    };
    // A new player already has each listed statistic and companion at 0; "hint_use" has no "_max"
    // entry, which is why its rows expect -12345.
    gcPlayer player;
    for (const char* name :
         {"money", "money_max", "hint_use", "without_hint_in_row", "without_hint_in_row_max", "without_error_in_row",
          "without_error_in_row_max", "fail_level_in_row", "fail_level_in_row_max"}) {
        EXPECT_EQ(StatOf(player, name), 0) << name;
    }
    // This float statistic starts at 9999, not 0; the last two lines show SetStatisticFloat
    // overwrites it.
    EXPECT_FLOAT_EQ(player.GetStatistic("level_time_min")->floatValue, 9999.0f);
    // Clamp trail for without_hint_in_row: from 0, subtracting INT32_MAX gives -INT32_MAX;
    // subtracting 2 stops at INT32_MIN; subtracting INT32_MIN then gives exactly 0. Subtracting
    // INT32_MIN from hint_use at INT32_MAX would pass the top and stays at INT32_MAX.
    for (const Case& c : cases) {
        const std::string op = c.op;
        if (op == "inc") player.IncrementStatistic(c.name, c.amount);
        else if (op == "dec") player.DecrementStatistic(c.name, c.amount);
        else player.ResetStatistic(c.name);
        EXPECT_EQ(StatOf(player, c.name), c.value) << op << " " << c.name << " " << c.amount;
        EXPECT_EQ(StatOf(player, std::string(c.name) + "_max"), c.max) << op << " " << c.name << " " << c.amount;
    }
    player.SetStatisticFloat("level_time_min", 42.5f);
    EXPECT_FLOAT_EQ(player.GetStatistic("level_time_min")->floatValue, 42.5f);
}

// Money and stars beyond 32 bits in a save read as the most there can be, not as 0: a win then
// keeps the most money, and the record's stars are written back as the most stars.
TEST(GamePlayerTest, NumbersBeyondThirtyTwoBitsInASaveReadAsTheTopOfTheRange) {
    // Every text here is at or beyond the int32 top, one even beyond 64 bits; each must load as
    // INT32_MAX.
    for (const char* money : {"2147483648", "9223372036854775808", "2147483647", "99999999999999999999"}) {
        SCOPED_TRACE(money);
        pugi::xml_document document;
        // The save holds a level record with stars past int32 and a money_max of 16, lower than
        // the loaded money until the next increment lifts it.
        const std::string text = std::string(
                                     "<player name=\"p\"><levels><level name=\"p.l\"><param key=\"stars\" "
                                     "value=\"2147483648\"/></level></levels><statistic><param "
                                     "key=\"money\" value=\"") +
                                 money + "\"/><param key=\"money_max\" value=\"16\"/></statistic></player>";
        ASSERT_TRUE(document.load_string(text.c_str()));
        gcPlayer player;
        player.LoadXml(document.document_element());
        EXPECT_EQ(StatOf(player, "money"), std::numeric_limits<int32_t>::max());
        EXPECT_EQ(player.FindLevelRecord("p.l")->Find("stars")->intValue, std::numeric_limits<int32_t>::max());
        player.IncrementStatistic("money", 17);
        EXPECT_EQ(StatOf(player, "money"), std::numeric_limits<int32_t>::max());
        EXPECT_EQ(StatOf(player, "money_max"), std::numeric_limits<int32_t>::max());
        // Saving writes the clamped number, so the out-of-range text is not carried forward.
        pugi::xml_document saved;
        player.SaveXml(saved.append_child("player"));
        EXPECT_STREQ(saved.document_element()
                         .child("statistic")
                         .find_child_by_attribute("key", "money")
                         .attribute("value")
                         .value(),
                     "2147483647");
    }
}

// Volumes read from a save stay on the 0 .. 100 scale, in the XML and in the binary form.
TEST(GamePlayerTest, VolumesReadFromASaveStayOnTheirScale) {
    // Above 100 clamps to 100; negative values, NaN and empty text give 0; in-range values such as
    // 33.5 keep their fraction.
    const struct {
        const char* text;
        float volume;
    } cases[] = {
        {"1e30", 100.0f}, {"-50", 0.0f},    {"33.5", 33.5f}, {"100", 100.0f}, {"100.5", 100.0f},
        {"0", 0.0f},      {"1e39", 100.0f}, {"nan", 0.0f},   {"", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        pugi::xml_document document;
        pugi::xml_node node = document.append_child("player");
        node.append_attribute("sound_volume").set_value(c.text);
        node.append_attribute("music_volume").set_value(c.text);
        gcPlayer player;
        player.LoadXml(node);
        EXPECT_EQ(player.GetSoundVolume(), c.volume);
        EXPECT_EQ(player.GetMusicVolume(), c.volume);
    }
    for (const float written : {1e30f, -50.0f, std::numeric_limits<float>::quiet_NaN(), 42.0f}) {
        SCOPED_TRACE(written);
        gcPlayer source;
        source.SetSoundVolume(written);
        source.SetMusicVolume(written);
        std::stringstream bytes;
        source.WriteBinary(bytes);
        gcPlayer read;
        read.ReadBinary(bytes);
        // 42 comes back unchanged; 1e30 is above 0 and comes back as 100; -50 and NaN fail the
        // written > 0 test and come back as 0.
        const float want = written == 42.0f ? 42.0f : written > 0.0f ? 100.0f : 0.0f;
        EXPECT_EQ(read.GetSoundVolume(), want);
        EXPECT_EQ(read.GetMusicVolume(), want);
    }
}

// Each reported change as "context key=text", in call order; cleared by the test that uses it.
std::vector<std::string> g_gamePlayerChanges;
void GamePlayerTestListener(uintptr_t context, const std::string& key, JSProperty* property) {
    g_gamePlayerChanges.push_back(std::to_string(context) + " " + key + "=" + property->text);
}

TEST(GamePlayerTest, TheChangeCallbackHearsEveryStatisticChange) {
    g_gamePlayerChanges.clear();
    gcPlayer player;
    player.SetChangeCallback(7, &GamePlayerTestListener);
    player.IncrementStatistic("money", 5);
    player.DecrementStatistic("money", 2);
    // Adding 5 reports money, then money_max as the maximum rises from 0 to 5; taking 2 reports
    // only money=3, the maximum staying at 5. The context 7 passed to SetChangeCallback comes back
    // on each call.
    EXPECT_EQ(g_gamePlayerChanges, (std::vector<std::string>{"7 money=5", "7 money_max=5", "7 money=3"}));
}

TEST(GamePlayerTest, CopiesOwnTheirHearts) {
    gcPlayer original;
    EXPECT_EQ(original.GetHealth().GetRefillPeriod(), 1800);  // a new profile's refill period
    original.SetItemCount("life", 5);
    original.GetHealth().AddHeart();
    original.GetHealth().AddHeart();
    original.IncrementStatistic("money", 9);
    original.SetInappBought(true);

    gcPlayer copy(original);
    gcPlayer assigned;
    assigned = original;
    // Both copy construction and assignment must give the other player its own hearts, items and
    // statistics.
    for (gcPlayer* other : {&copy, &assigned}) {
        EXPECT_EQ(other->GetHealth().GetCount(), 2);
        EXPECT_EQ(StatOf(*other, "money"), 9);
        EXPECT_TRUE(other->IsInappBought());
        // The maximum is the other's own "life": raising it lets only the other refill further.
        other->SetItemCount("life", 3);
        EXPECT_TRUE(other->GetHealth().AddHeart());
        // With life at 3 and two hearts, one more heart fits and the next is refused.
        EXPECT_FALSE(other->GetHealth().AddHeart());
        other->IncrementStatistic("money", 1);
    }
    // The original still has two hearts and cannot add one at life 2, and its money stays 9
    // although each copy added 1, so nothing is shared.
    original.SetItemCount("life", 2);
    EXPECT_FALSE(original.GetHealth().AddHeart());
    EXPECT_EQ(original.GetHealth().GetCount(), 2);
    EXPECT_EQ(StatOf(original, "money"), 9);
}

// Returns the same value that is written below as the single lost-heart time.
int64_t GamePlayerTestClock() { return 4294967296LL; }

TEST(GamePlayerTest, BinaryFormKeepsNameVolumesFlagsItemsAndHearts) {
    // The calendar stands at the lost time below (after 2106): 64-bit times are current ones.
    Game::SetCalendarClock(&GamePlayerTestClock);
    gcPlayer player;
    player.SetName(L"Zo\u00eb \u73a9\u5bb6");
    player.SetSoundVolume(33.5f);
    player.SetMusicVolume(0.0f);
    player.SetPassedTutorial(true);
    player.SetGameCursor(false);
    player.SetItemCount("life", 5);
    player.SetItemCount("error", -3);
    player.SetInappBought(true);
    player.SetLevelRecord("pack1.level1", JCPropertyMap());
    player.IncrementStatistic("money", 12);
    // Hearts are set through their XML form: count 2, refill period 900 and one lost time.
    pugi::xml_document health;
    health.append_child("health").append_attribute("count").set_value("2");
    health.first_child().append_attribute("time_refill_heart").set_value("900");
    health.first_child().append_child("lost_name").append_attribute("value").set_value("4294967296");
    player.GetHealth().LoadXml(health.first_child());

    std::stringstream stream;
    player.WriteBinary(stream);
    // The bytes are kept for the cut-stream loop before ReadBinary consumes the stream.
    const std::string bytes = stream.str();
    gcPlayer read;
    read.ReadBinary(stream);
    EXPECT_FALSE(stream.fail());
    EXPECT_EQ(read.GetName(), player.GetName());
    EXPECT_EQ(read.GetSoundVolume(), 33.5f);
    EXPECT_EQ(read.GetMusicVolume(), 0.0f);
    EXPECT_TRUE(read.GetPassedTutorial());
    EXPECT_FALSE(read.GetGameCursor());
    EXPECT_EQ(read.GetItems(), player.GetItems());
    EXPECT_TRUE(read.IsInappBought());
    EXPECT_EQ(read.GetHealth().GetCount(), 2);
    EXPECT_EQ(read.GetHealth().GetLost(), std::deque<int64_t>{4294967296LL});
    EXPECT_EQ(read.GetHealth().GetRefillPeriod(), 900);
    // Records and statistics stay out of the binary form.
    EXPECT_TRUE(read.GetLevelRecords().empty());
    EXPECT_EQ(StatOf(read, "money"), 0);

    // Every cut-off stream stops cleanly and fails; items come in whole or not at all.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        // Every prefix shorter than the whole stream, the empty one included, must leave the
        // stream failed.
        std::istringstream in(bytes.substr(0, cut));
        gcPlayer partial;
        partial.ReadBinary(in);
        EXPECT_TRUE(in.fail()) << "cut at " << cut;
        // An item that was read has its source count, so a half-read item never appears with a
        // wrong count.
        for (const auto& [name, count] : partial.GetItems()) EXPECT_EQ(count, player.GetItemCount(name)) << cut;
    }
    Game::SetCalendarClock(nullptr);
}

TEST(GamePlayerTest, BinaryLengthsAndCountsAreNotTrusted) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // A shared byte prefix that the item and lost-count cases extend, so reading gets past the
    // earlier fields to the count under test.
    const std::string head = std::string(
                                 "\x01\x00\x00\x00"
                                 "A",
                                 5) +
                             std::string(8, '\0') + std::string("\x01\x01", 2);
    // Each case claims a length or count well beyond the bytes that follow, or just past an
    // allowed length; reading must fail without growing a string, item map or lost list to the
    // claimed size.
    const Case cases[] = {
        {"name length 0xFFFFFFFF", std::string("\xff\xff\xff\xff"
                                               "abc",
                                               7)},
        {"name length just past the cap", std::string("\x01\x00\x10\x00", 4) + std::string(64, 'x')},
        {"item count 0xFFFFFFFF with one item", head + std::string("\xff\xff\xff\xff\x01\x00\x00\x00"
                                                                   "e\x02\x00\x00\x00",
                                                                   13)},
        {"item name length 0xFFFFFFFF", head + std::string("\x01\x00\x00\x00\xff\xff\xff\xff", 8)},
        {"lost count 0xFFFFFFFF", head + std::string(4, '\0') + std::string(1 + 1 + 4 + 8 + 8, '\0') +
                                      std::string("\xff\xff\xff\xff", 4) + std::string(16, '\0')},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.bytes);
        gcPlayer player;
        player.ReadBinary(in);
        EXPECT_TRUE(in.fail()) << c.name;
        // One item and two lost times bound what a reader may have kept before failing, far below
        // the claimed counts.
        EXPECT_LE(player.GetItems().size(), 1u) << c.name;
        EXPECT_LE(player.GetHealth().GetLost().size(), 2u) << c.name;
    }
}

}  // namespace
