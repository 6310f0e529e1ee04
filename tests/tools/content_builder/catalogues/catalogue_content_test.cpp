// The game catalogues as the builder writes them, read by the game's own readers: one condition
// per trophy and a trophy for everything the game asks about, none earned by a new player; store
// ladders that rise from the default player's counts; every key and texture resolves; the purchase
// and advertising files name what the store and the game use.
#include "tools/content_builder/catalogues/catalogue_content.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/core/property_map.h"
#include "engine/resources/string_table.h"
#include "game/data/ad_manager.h"
#include "game/data/igp_manager.h"
#include "game/data/store_catalogue.h"
#include "game/data/trophy_list.h"
#include "tests/test_kit/temp_folder.h"
#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/rules/catalogue_rules.h"
#include "tools/content_builder/rules/default_player.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/strings/string_table_source.h"
#include "tools/content_builder/windows/window_content.h"

namespace {

namespace fs = std::filesystem;
namespace CB = ContentBuilder;
namespace Rules = ContentBuilder::Rules;

// The authored content folder given by the QUORVEL_CONTENT_DIR macro; the suite and the
// broken-copy test both build from it.
const fs::path kContent = QUORVEL_CONTENT_DIR;

const auto ReadText = &QRV::TestKit::ReadFileText;

class CatalogueContent : public ::testing::Test {
protected:
    // The string table is built and loaded before the catalogues are checked, so IsKey answers
    // from exactly the strings this build wrote.
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("quorvel_catalogue_content_" + std::to_string(::getpid()));
        fs::remove_all(root);
        CB::OutputTree out(root);
        CB::BuildStringTable(kContent.string(), out);
        CB::BuildCatalogueContent(kContent.string(), out);
        const std::string strings = ReadText(root / "Resources" / Rules::kStringsFolder / Rules::kStringsFile);
        // A failed load stops the suite's setup, since IsKey would otherwise reject every key.
        ASSERT_TRUE(table.LoadFromMemory(strings.data(), strings.size()));
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    static pugi::xml_document Parse(std::string_view file) {
        pugi::xml_document document;
        const fs::path path = root / "Resources" / Rules::kCatalogueFolder / file;
        // EXPECT lets a failed load return an empty document, so the game reader that follows
        // fails with its own message.
        EXPECT_TRUE(document.load_file(path.c_str())) << path;
        return document;
    }
    // A key counts as present when the table's lookup gives back something other than the key
    // itself; the empty string is never taken for a key.
    static bool IsKey(const std::string& key) { return !key.empty() && table.Find(key) != key; }
    static bool IsTexture(const std::string& key) { return fs::is_regular_file(root / CB::RunPathOfKey(key)); }

    static fs::path root;
    static QRV::JC_STRING_TABLE table;
};
fs::path CatalogueContent::root;
QRV::JC_STRING_TABLE CatalogueContent::table;

TEST_F(CatalogueContent, EveryTrophyHasOneConditionThatANewPlayerHasNotMet) {
    const pugi::xml_document document = Parse(Rules::kTrophiesFile);
    JCTrophyList list;
    ASSERT_TRUE(list.LoadTrophiesFrom(document));
    // The expected names are the required trophies plus one per ordinary pack: a pack "pack01"
    // adds "achievements_txt_pack01_name". The sizes must match too, so an extra trophy fails as
    // well.
    std::set<std::string> wanted(Rules::kRequiredTrophies.begin(), Rules::kRequiredTrophies.end());
    for (std::string_view pack : Rules::kOrdinaryPacks)
        wanted.insert("achievements_txt_" + std::string(pack) + "_name");
    EXPECT_EQ(list.Trophies().size(), wanted.size());
    for (const std::string& name : wanted) EXPECT_NE(list.FindTrophy(name), nullptr) << name;

    // What a new player has: the statistics' defaults, the default hearts, nothing passed.
    JCPropertyMap fresh;
    // Every condition's name must be found in this map, so a trophy on a new statistic needs its
    // new-player value added here.
    for (const char* statistic : {"money", "money_max", "hint_use", "without_hint_in_row_max", "without_hint_in_row",
                                  "without_error_in_row_max", "without_error_in_row", "fail_level_in_row_max",
                                  "fail_level_in_row", "perfect_levels"})
        fresh.SetUInt(statistic, 0);
    // The best level time starts high, so a condition asking for a time under some target is not
    // met by a new player.
    fresh.SetFloat("level_time_min", 9999.0f);
    fresh.SetInt("life", Rules::kStartingLives);
    fresh.SetFloat("passed_fraction", 0.0f);
    fresh.SetBool("all_other_trophies", 0);
    for (const QRV::G_TROPHY* trophy : list.Trophies()) {
        SCOPED_TRACE(trophy->name);
        ASSERT_EQ(trophy->ConditionCount(), 1u);
        const QRV::JS_TROPHY_CONDITION& condition = trophy->conditions[0];
        ASSERT_NE(fresh.Find(condition.name), nullptr) << condition.name;
        EXPECT_FALSE(list.TestTrophy(trophy->name, fresh));
        // Reaching the target earns it.
        JCPropertyMap reached;
        // The target comes from the trophy's own condition element in the document: find_node
        // returns the first "condition" whose parent trophy has this name, and its value attribute
        // is stored as text.
        reached.SetString(condition.name, document
                                              .find_node([&](const pugi::xml_node& n) {
                                                  return std::string_view(n.name()) == "condition" &&
                                                         n.parent().attribute("name").as_string() == trophy->name;
                                              })
                                              .attribute("value")
                                              .as_string());
        // For bool conditions the text is replaced by the parsed boolValue under the same name.
        if (condition.valueType == QRV::kTrophyTypeBool) reached.SetBool(condition.name, condition.boolValue);
        EXPECT_TRUE(list.TestTrophy(trophy->name, reached));
        EXPECT_GT(trophy->bonus, 0);
        EXPECT_TRUE(IsKey(trophy->name));
        EXPECT_TRUE(IsKey(trophy->desc));
        EXPECT_TRUE(IsTexture(trophy->openPicture.textureName)) << trophy->openPicture.textureName;
        EXPECT_TRUE(IsTexture(trophy->closedPicture.textureName)) << trophy->closedPicture.textureName;
        // The earned and unearned pictures must be different textures.
        EXPECT_NE(trophy->openPicture.textureName, trophy->closedPicture.textureName);
    }
}

// Each ladder, climbed from the default player's count, offers rising rungs at rising prices and
// ends; the endless items are offered whatever the count.
TEST_F(CatalogueContent, StoreLaddersRiseFromTheDefaultPlayersCounts) {
    const pugi::xml_document document = Parse(Rules::kStoreFile);
    JCStoreCatalogue store;
    ASSERT_TRUE(store.LoadStoreItems(document.document_element()));
    for (const auto& [name, start] :
         {std::pair{"life", Rules::kStartingLives}, std::pair{"error", Rules::kStartingErrors}}) {
        SCOPED_TRACE(name);
        // The price starts at -1, so a first rung of any price from 0 up passes. Each step asks
        // for the rung offered at the current count, moves the count to that rung's value, and
        // stops when none is offered: from a start of 5, a rung of value 7 makes 7 the next count
        // to look up.
        int count = start, rungs = 0, price = -1;
        while (const JCStoreItem* rung = store.FindItem(name, count)) {
            ASSERT_GT(rung->GetValue(), count);
            EXPECT_GT(rung->Find("price")->intValue, price);
            EXPECT_EQ(rung->Find("endless")->intValue, 0);
            count = rung->GetValue();
            price = rung->Find("price")->intValue;
            // The cap of 100 rungs ends the climb if a ladder loops back on itself.
            ASSERT_LT(++rungs, 100);
        }
        EXPECT_GE(rungs, 2);
    }
    for (std::string_view name : Rules::kStoreEndless) {
        // Endless items must be found whatever the amount asked about, including negative and zero
        // amounts.
        for (int32_t amount : {-1, 0, 1, 1000}) EXPECT_NE(store.FindItem(std::string(name), amount), nullptr) << name;
    }
    std::vector<const JCStoreItem*> all;
    // Each top item is followed down its first child only, so the 9 counted are the top items plus
    // every first-child rung below them.
    for (const JCStoreItem* item : store.Items())
        for (const JCStoreItem* rung = item; rung != nullptr;
             rung = rung->children.empty() ? nullptr : rung->children[0])
            all.push_back(rung);
    EXPECT_EQ(all.size(), 9u);
    for (const JCStoreItem* item : all) {
        EXPECT_TRUE(IsKey(item->Text("annotation"))) << item->Text("annotation");
        EXPECT_TRUE(IsTexture(item->Text("image"))) << item->Text("image");
    }
}

TEST_F(CatalogueContent, PurchasesAndNetworksNameWhatTheGameUses) {
    const pugi::xml_document purchases = Parse(Rules::kPurchasesFile);
    JCIgpManager products;
    products.SetWrapper(nullptr);
    // No wrapper is set and the default application key is used, so only the catalogue's own
    // contents are checked.
    ASSERT_TRUE(products.Load(purchases.document_element(), kIgpDefaultAppKey, nullptr));
    EXPECT_NE(products.FindByName(std::string(Rules::kPackProduct)), nullptr);
    const pugi::xml_document storeFile = Parse(Rules::kStoreFile);
    JCStoreCatalogue store;
    ASSERT_TRUE(store.LoadStoreItems(storeFile.document_element()));
    int sold = 0;
    // Exactly one store item names a purchase, and that name must be a product in the purchases
    // file.
    for (const JCStoreItem* item : store.Items()) {
        if (item->Text("inapp").empty()) continue;
        ++sold;
        EXPECT_NE(products.FindByName(item->Text("inapp")), nullptr) << item->Text("inapp");
    }
    EXPECT_EQ(sold, 1);

    const pugi::xml_document networks = Parse(Rules::kAdvertisingFile);
    std::set<int32_t> ids;
    // Each network's properties are read as the game reads them, and its name is mapped to a
    // network id; the set of ids must be exactly the six listed.
    for (const pugi::xml_node& network : networks.child("ad").children()) {
        JCPropertyMap values;
        values.Load(network);
        ids.insert(AdNetworkIdFromName(values.Find("name")->text));
    }
    EXPECT_EQ(ids, (std::set<int32_t>{0, 1, 2, 3, 5, 9}));
    JCAdManager manager;
    EXPECT_TRUE(manager.Load(networks.child("ad")));
    // After loading, lookup of every id from 0 to 13, including the six named in the file, gives
    // no network.
    for (int32_t id = 0; id <= 13; ++id) EXPECT_EQ(manager.Find(id), nullptr) << id;
}

// A fault stops the build naming file and line, and no catalogue is written.
TEST_F(CatalogueContent, AFaultStopsTheBuildNamingFileAndLine) {
    const fs::path broken = root / "broken";
    fs::create_directories(broken);
    // The content is copied so the fault can be written into the copy without touching the
    // authored sources.
    fs::copy(kContent, broken / "content", fs::copy_options::recursive);
    const fs::path trophies = broken / "content" / Rules::kCatalogueSource / Rules::kTrophiesFile;
    std::string text = ReadText(trophies);
    const std::string condition = "<condition name=\"hint_use\" value_type=\"int\" value=\"10\" operator=\"&gt;=\"/>";
    const size_t at = text.find(condition);
    ASSERT_NE(at, std::string::npos);
    // The condition is inserted straight after itself, so its trophy now has two conditions and
    // the rest of the file is unchanged.
    text.insert(at + condition.size(), condition);
    std::ofstream(trophies, std::ios::binary) << text;
    const size_t trophy = text.rfind("<trophy ", at);
    const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(trophy), '\n');

    // A separate output tree keeps the suite's own built catalogues out of the final existence
    // check.
    CB::OutputTree out(broken / "run");
    CB::BuildStringTable((broken / "content").string(), out);
    try {
        CB::BuildCatalogueContent((broken / "content").string(), out);
        // Reached only if the build did not throw; an exception of another type escapes and fails
        // the test as an error.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        const std::string expected =
            "trophies.xml:" + std::to_string(line) + ": a trophy has exactly one condition, this one 2";
        EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
    // The build stops before it writes the trophies catalogue.
    EXPECT_FALSE(fs::exists(broken / "run" / "Resources" / Rules::kCatalogueFolder / Rules::kTrophiesFile));
}

}  // namespace
