// The default player's counts are read in one place: the player file the game copies for a new
// profile, the store's ladders and the help's quoted numbers all state the same counts.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <string>
#include <tuple>

#include "tools/content_builder/catalogues/game_config_content.h"
#include "tools/content_builder/rules/default_player.h"
#include "tools/content_builder/strings/help_numbers.h"

namespace {

namespace CB = ContentBuilder;
namespace Rules = ContentBuilder::Rules;

TEST(DefaultPlayerCounts, EveryReaderStatesThePlayerFilesCounts) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(CB::DefaultPlayerXml().c_str()));
    const pugi::xml_node player = document.child("player");
    std::map<std::string, int> written;
    for (const pugi::xml_node item : player.child("playeritems").children("item"))
        written[item.attribute("name").value()] = item.attribute("count").as_int();
    ASSERT_EQ(written.size(), Rules::kDefaultPlayer.items.size());

    for (const auto& [item, reader, count] : {
             std::tuple{"life", "the store's hearts ladder", Rules::kStartingLives},
             std::tuple{"error", "the store's errors ladder", Rules::kStartingErrors},
             std::tuple{"life", "the full hearts", player.child("health").attribute("count").as_int()},
             std::tuple{"life", "the help's hearts", CB::HelpNumberValue("hearts")},
             std::tuple{"error", "the help's errors", CB::HelpNumberValue("errors_allowed")},
             std::tuple{"hint_start", "the help's hints", CB::HelpNumberValue("hints_at_start")},
         }) {
        EXPECT_EQ(count, written.at(item)) << reader << " against the player file's \"" << item << "\"";
    }

    // Found by name, whatever its place; an item the player does not have is not found.
    for (const auto& [name, count] : written) {
        const Rules::ItemCount* found = Rules::FindDefaultItem(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->count, count) << name;
    }
    EXPECT_EQ(Rules::FindDefaultItem("heart"), nullptr);
    EXPECT_EQ(Rules::FindDefaultItem(""), nullptr);
}

}  // namespace
