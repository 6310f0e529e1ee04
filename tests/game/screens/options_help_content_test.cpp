// The help as the builder makes it: the numbers its texts quote are the numbers the built data
// holds, every page of every section has its picture and its text, and the pictures draw the
// marks their boards name.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/string_table.h"
#include "tests/game/screens/screen_scene.h"
#include "tests/test_kit/rgba_image.h"
#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/rules/default_player.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/strings/help_numbers.h"
#include "tools/content_builder/theme/theme.h"
#include "tools/content_builder/windows/help_art.h"
#include "tools/content_builder/windows/help_content.h"

namespace {

namespace fs = std::filesystem;
namespace CB = ContentBuilder;
namespace Rules = ContentBuilder::Rules;
namespace Theme = ContentBuilder::Theme;

// The resources folder of the built run; every file below is read from there, so the tests check
// what the builder actually wrote and not its sources.
fs::path Resources() { return ScreenTest::BuiltRunFolder() / "Resources"; }

// A failed load is only a non-fatal expectation carrying the path, so the test goes on with an
// empty document whose lookups then find nothing.
pugi::xml_document Parse(const fs::path& path) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(path.c_str())) << path;
    return document;
}

const QRV::JC_STRING_TABLE& Strings() {
    // Loaded once, on the first call, and shared by every test after it; a failed load is reported
    // only in the test that made that first call.
    static const QRV::JC_STRING_TABLE table = [] {
        QRV::JC_STRING_TABLE t;
        const std::string text = QRV::TestKit::ReadFileText(Resources() / Rules::kStringsFile);
        EXPECT_TRUE(t.LoadFromMemory(text.data(), text.size()));
        return t;
    }();
    return table;
}

// The numbers as the game reads them from the files the builder wrote.
TEST(OptionsHelpContent, TheTextsQuoteTheNumbersOfTheBuiltData) {
    const pugi::xml_document player =
        Parse(ScreenTest::BuiltRunFolder() / CB::RunPath(Rules::kCatalogueFolder, Rules::kDefaultPlayer.file));
    // Gives the count of the named item in the player file; a missing item or count attribute
    // reads as 0 through pugixml's default, which the ASSERT_GT below then rejects.
    const auto item = [&](const char* name) {
        return player.select_node((std::string("//item[@name='") + name + "']").c_str())
            .node()
            .attribute("count")
            .as_int();
    };
    // The health node holds both the starting heart count and the refill time; the refill time is
    // divided by 60 below to match the minutes the text quotes, so 1800 would have to appear as
    // "30 minutes".
    const pugi::xml_node health = player.select_node("//health").node();
    const pugi::xml_document settings = Parse(Resources() / "data/share/main/gameplay/settings.xml");
    const pugi::xml_node root = settings.document_element();

    // A number the shop raises for good (the hearts, the error allowance) is a player's only at
    // first: its sentence says it is the starting one.
    const struct {
        const char* key;
        int value;
        // The context must follow the number directly, so value 5 with " hearts" needs "5 hearts";
        // a bare "5" elsewhere in the text does not pass.
        const char* context;  // the words around the number in the text
        // When true, the sentence that holds the number must say "start" somewhere before it.
        bool shopRaises;
    } quoted[] = {
        {"help_gameplay_hearts", health.attribute("count").as_int(), " hearts", true},
        {"help_gameplay_hearts", item("life"), " hearts", true},
        {"help_gameplay_hearts", health.attribute("time_refill_heart").as_int() / 60, " minutes", false},
        {"help_gameplay_errors", item("error"), "; the shop", true},
        {"help_gameplay_hints", item("hint_start"), ", and", false},
        {"help_gameplay_hints", root.attribute("max_hints").as_int(), " more", false},
        {"help_gameplay_money", root.attribute("sunime_one").as_int(), " for each", false},
        {"help_gameplay_money", root.attribute("sunime_bonus").as_int(), " more for a bonus", false},
    };
    for (const auto& q : quoted) {
        SCOPED_TRACE(q.key);
        // A zero means the attribute or item is missing from the built data, which would make the
        // text check below meaningless.
        ASSERT_GT(q.value, 0);
        const std::string text = Strings().Find(q.key);
        const size_t at = text.find(std::to_string(q.value) + q.context);
        ASSERT_NE(at, std::string::npos) << text;
        if (!q.shopRaises) continue;
        // Searches back from the number for the end of the previous sentence: in "You win. At the
        // start you have 5 hearts" stop is the '.', so before is " At the start you have ", which
        // holds "start".
        const size_t stop = text.find_last_of(".!?", at);
        // With no earlier sentence mark, the sentence runs from the start of the text.
        const size_t from = stop == std::string::npos ? 0 : stop + 1;
        const std::string before = text.substr(from, at - from);
        EXPECT_NE(before.find("start"), std::string::npos) << "not said to be the starting number: " << text;
    }
    // Every placeholder was filled.
    const std::string all = QRV::TestKit::ReadFileText(Resources() / Rules::kStringsFile);
    // Any "{{" left anywhere in the written strings file means the builder left a placeholder
    // unexpanded, whichever key it sits in.
    EXPECT_EQ(all.find("{{"), std::string::npos);
}

TEST(OptionsHelpContent, PlaceholdersExpandToTheirNumbersOrFailLoudly) {
    const struct {
        const char* text;
        std::string expected;
    } good[] = {
        {"no numbers {here}", "no numbers {here}"},
        {"{{number:hearts}} hearts", std::to_string(CB::HelpNumberValue("hearts")) + " hearts"},
        {"{{number:errors_allowed}}/{{number:hints_per_level}}",
         std::to_string(CB::HelpNumberValue("errors_allowed")) + "/" +
             std::to_string(CB::HelpNumberValue("hints_per_level"))},
        {"every {{number:heart_refill_minutes}} min",
         "every " + std::to_string(Rules::kDefaultPlayer.refillSeconds / 60) + " min"},
    };
    // Text without the "{{number:" form passes through untouched, single braces included; each
    // placeholder is replaced by HelpNumberValue of its name.
    for (const auto& g : good) EXPECT_EQ(CB::ExpandHelpNumbers(g.text), g.expected) << g.text;
    // An unknown name, a placeholder without its closing braces and an empty name each throw
    // HelpNumberError rather than leaving text behind.
    for (const char* bad : {"{{number:nope}}", "{{number:hearts", "{{number:}}"})
        EXPECT_THROW(CB::ExpandHelpNumbers(bad), CB::HelpNumberError) << bad;
    // The star counts are fixed values and are not read from the player data.
    EXPECT_EQ(CB::HelpNumberValue("stars_best"), 3);
    EXPECT_EQ(CB::HelpNumberValue("stars_one_error"), 2);
    EXPECT_EQ(CB::HelpNumberValue("stars_otherwise"), 1);
}

TEST(OptionsHelpContent, EverySectionPageHasItsPictureAndText) {
    const std::vector<CB::HelpSectionSource>& sections = CB::HelpSections();
    // Exactly three help sections are built.
    ASSERT_EQ(sections.size(), 3u);
    for (const CB::HelpSectionSource& section : sections) {
        SCOPED_TRACE(section.layout);
        const pugi::xml_document layout = Parse(Resources() / Rules::kLayoutFolder / section.layout);
        size_t items = 0;
        // Layout items pair in order with the section's pages; the ASSERT_LT stops the test before
        // it indexes past the page list when the layout has more items than pages.
        for (const pugi::xml_node& item : layout.document_element().children("item")) {
            ASSERT_LT(items, section.pages.size());
            const CB::HelpPageSource& page = section.pages[items++];
            const std::string texture = item.select_node(".//IMAGE").node().attribute("TEXTURE").value();
            // The image must name the page's picture by its resource key, and that picture must
            // exist as a file in the art folder.
            EXPECT_EQ(texture, CB::ResourceKey(Theme::kHelpArt.folder, page.picture));
            EXPECT_TRUE(fs::is_regular_file(Resources() / Theme::kHelpArt.folder / page.picture)) << texture;
            const std::string key = item.select_node(".//WLABEL").node().attribute("TEXT").value();
            EXPECT_EQ(key, page.text);
            // Find returning the key itself is taken as the sign that no text was found.
            EXPECT_NE(Strings().Find(key), key) << "no text for " << key;
        }
        // Together with the ASSERT_LT above, this catches a layout with fewer items than pages;
        // each section must have at least five pages.
        EXPECT_EQ(items, section.pages.size());
        EXPECT_GE(items, 5u);
    }
}

TEST(OptionsHelpContent, ABoardPictureDrawsTheMarksItsCellsName) {
    // One row of five cells with no row or column clues.
    const CB::TextureImage image = CB::DrawHelpBoard({{"#x.he"}, {}, {}});
    const int cell = Theme::kHelpArt.cell, margin = Theme::kHelpArt.margin;
    // Each side gets one margin and each column or row one cell: with a cell of 20 and a margin of
    // 10 the width would be 2*10 + 5*20 = 120.
    EXPECT_EQ(image.width, 2 * margin + 5 * cell);
    EXPECT_EQ(image.height, 2 * margin + cell);
    // Byte offset of the centre pixel of a cell in the single row: row-major RGBA, so (y * width +
    // x) * 4 with y and x both taken at half a cell inside the margin.
    const auto centre = [&](int column) {
        const size_t at =
            (static_cast<size_t>(margin + cell / 2) * image.width + margin + column * cell + cell / 2) * 4;
        return Theme::Rgb{image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
    };
    const auto same = [](Theme::Rgb a, Theme::Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    // Each mark has its colour: '#' ink, 'x' cross, '.' plain cell paper, 'h' reward, 'e' error.
    EXPECT_TRUE(same(centre(0), Theme::kInk));
    EXPECT_TRUE(same(centre(1), Theme::kCross));
    EXPECT_TRUE(same(centre(2), Theme::kHelpArt.cellPaper));
    EXPECT_TRUE(same(centre(3), Theme::kReward));
    EXPECT_TRUE(same(centre(4), Theme::kError));

    // Clue bands make room to the left and above.
    const CB::PictureSize clued = CB::HelpBoardSize({{"#.", ".#"}, {"1", "1"}, {"1", "1"}});
    // A 2 by 2 board with a one-digit clue for each row and each column must come out larger than
    // the bare board in both directions.
    EXPECT_GT(clued.width, 2 * margin + 2 * cell);
    EXPECT_GT(clued.height, 2 * margin + 2 * cell);
}

TEST(OptionsHelpContent, AMalformedBoardIsRefused) {
    const CB::HelpBoard bad[] = {
        {{}, {}, {}},               // no cells
        {{"##", "#"}, {}, {}},      // rows of unequal length
        {{"#?"}, {}, {}},           // an unknown mark
        {{"##", "##"}, {"2"}, {}},  // a row without its clue
        {{"##"}, {}, {"1"}},        // a column without its clue
        {{"#"}, {"one"}, {}},       // a clue that is no number
    };
    // Drawing checks the board itself; each malformed case must throw std::logic_error or a type
    // derived from it.
    for (const CB::HelpBoard& board : bad) EXPECT_THROW(CB::DrawHelpBoard(board), std::logic_error);
}

}  // namespace
