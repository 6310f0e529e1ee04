// The shipped levels as the board loads them: the content builder's output read back through the
// board's own loader, clue panels, decoration and animation table (the builder's own checks of
// the same files are in tests/tools/content_builder/levels).
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/event_dispatcher.h"
#include "engine/core/property_map.h"
#include "engine/graphics/bmfont_text.h"
#include "engine/graphics/font_catalogue.h"
#include "engine/platform/clock.h"
#include "engine/platform/input.h"
#include "engine/resources/paths.h"
#include "engine/resources/repository_manager.h"
#include "engine/resources/resource_loaders.h"
#include "game/gameplay/ambient.h"
#include "game/gameplay/ambient_highlight.h"
#include "game/gameplay/board_load.h"
#include "game/gameplay/command_open.h"
#include "game/gameplay/elements_layout.h"
#include "game/gameplay/fly_effect.h"
#include "game/gameplay/process.h"
#include "tests/test_kit/global_guard.h"
#include "tests/test_kit/null_renderer.h"
#include "tests/test_kit/rgba_image.h"
#include "tests/test_kit/temp_folder.h"
#include "tools/content_builder/catalogues/game_config_content.h"
#include "tools/content_builder/fonts/font_content.h"
#include "tools/content_builder/format/output_tree.h"
#include "tools/content_builder/gui/gui_content.h"
#include "tools/content_builder/levels/board_files.h"
#include "tools/content_builder/levels/level_content.h"
#include "tools/content_builder/levels/tutorial_steps.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/sound/sound_content.h"
#include "tools/content_builder/strings/string_table_source.h"
#include "tools/content_builder/theme/theme.h"

namespace {

namespace fs = std::filesystem;
namespace CB = ContentBuilder;

// The source content tree the builder reads, fixed at build time by the QUORVEL_CONTENT_DIR macro;
// the built output lives in the suite's temporary folder instead.
const fs::path kContent = QUORVEL_CONTENT_DIR;
// Resource keys are written "folder file"; FileOfKey turns this one into a path below Resources.
// The gameplay config it names lists which files hold the numbers, ambient and effects documents.
const char* const kGameplayConfig = "data/share/main/other gameplay.xml";
const char* const kFonts = "data/share/font fonts.xml";
// Half the widest clue number the panels centre on their places, and half a line's height.
constexpr float kClueHalfWidth = 10.0f;
constexpr float kClueHalfHeight = 8.0f;

// The suite builds the shipped content once into a temporary folder; each test then moves the
// working directory there, sets up the paths service, loads the repositories and every pack, and
// reads the three gameplay documents that Root() hands out.
class BoardShippedLevelsTest : public ::testing::Test {
protected:
    // Every builder step writes into the same OutputTree, and Finish is called only after all of
    // them; the folder is built once for the whole suite, so every test reads the same output.
    static void SetUpTestSuite() {
        folder = std::make_unique<QRV::TestKit::TempFolder>("quorvel-shipped-boards");
        CB::OutputTree out(folder->Path());
        CB::BuildStringTable(kContent.string(), out);
        CB::BuildGuiTextures(out);
        CB::BuildFonts(kContent.string(), out);
        CB::BuildSounds(out);
        CB::BuildLevelContent(kContent.string(), out);
        CB::BuildBoardFiles(kContent.string(), out);
        CB::BuildGameConfig(out);
        out.Finish();
    }
    // Resetting the pointer ends the folder's lifetime after the last test of the suite.
    static void TearDownTestSuite() { folder.reset(); }

    void SetUp() override {
        // Kept so TearDown can move back; otherwise later tests and suites would keep running
        // inside the temporary folder.
        previousDir = fs::current_path();
        // The paths service sets itself up on its first use: that use comes before the move.
        QRV::JC_PATHS::Instance();
        fs::current_path(folder->Path());
        // Setup is called only once the working directory is the built folder.
        QRV::JC_PATHS::Instance()->Setup();
        // The fixture's manager is installed as the global for this test only; the guard keeps the
        // previous value for TearDown to restore.
        globals.Set(QRV::g_repositoryManager, &manager);
        const fs::path resources = QRV::JC_PATHS::Instance()->resourcesDir;
        // The unnamed repository loads first and its result goes unchecked, unlike the named
        // repositories and packs below.
        QRV::LoadRepository("");
        for (const char* repository :
             {"data/share/main/other", "data/share/main/gameplay", "data/share/board", "data/share/font"})
            ASSERT_TRUE(QRV::LoadRepository(repository)) << repository;
        // Every folder below Resources whose name starts with "pack" or "tutorial" counts as a
        // level pack; rfind(prefix, 0) == 0 is a prefix test.
        for (const fs::directory_entry& e : fs::directory_iterator(resources)) {
            const std::string name = e.path().filename().string();
            if (e.is_directory() && (name.rfind("pack", 0) == 0 || name.rfind("tutorial", 0) == 0))
                packs.push_back(name);
        }
        // Sorted because directory_iterator gives no order, so packs load and tests walk them in
        // the same order each run.
        std::sort(packs.begin(), packs.end());
        for (const std::string& pack : packs) ASSERT_TRUE(QRV::LoadRepository(pack)) << pack;
        // The config is released as soon as the property map has read its root element.
        pugi::xml_document* config = QRV::AcquireXmlResource(kGameplayConfig);
        ASSERT_NE(config, nullptr);
        JCPropertyMap gameplay;
        gameplay.Load(config->document_element());
        QRV::ReleaseXml(config);
        // Each key's value is a "folder file" key, opened straight from its file below Resources
        // into documents; an ASSERT failing here stops the test before its body runs.
        for (const char* key : {"numbers", "ambient", "effects"}) {
            const JSProperty* file = gameplay.Find(key);
            ASSERT_NE(file, nullptr) << key;
            ASSERT_TRUE(documents[key].load_file((resources / FileOfKey(file->text)).c_str())) << file->text;
        }
    }
    // Undone in reverse: fonts released, the manager destroyed while still installed, then the
    // globals and working directory restored.
    void TearDown() override {
        fonts.ReleaseAll();
        manager.Destroy();
        globals.Restore();
        fs::current_path(previousDir);
    }

    // "folder file" -> "folder/file" below Resources.
    static std::string FileOfKey(const std::string& key) {
        // Only the first blank splits: "data/share/font fonts.xml" gives
        // "data/share/font/fonts.xml", "a b c" gives "a/b c", and a key with no blank comes back
        // unchanged.
        const size_t blank = key.find(' ');
        return blank == std::string::npos ? key : key.substr(0, blank) + "/" + key.substr(blank + 1);
    }
    // operator[] makes an empty document for a key SetUp did not load, whose root is a null node.
    pugi::xml_node Root(const char* key) { return documents[key].document_element(); }
    // The level files of a pack folder, by name.
    std::vector<std::string> LevelFiles(const std::string& pack) const {
        std::vector<std::string> files;
        // Only regular .xml files count, so subfolders such as a pack's tutorial folder are
        // skipped; sorted for a fixed order.
        for (const fs::directory_entry& e : fs::directory_iterator(QRV::JC_PATHS::Instance()->resourcesDir + pack))
            if (e.is_regular_file() && e.path().extension() == ".xml") files.push_back(e.path().filename().string());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Static so the suite-level hooks and every test share the one built folder.
    static inline std::unique_ptr<QRV::TestKit::TempFolder> folder;
    fs::path previousDir;
    QRV::JC_REPOSITORY_MANAGER manager;
    QRV::TestKit::GlobalGuard globals;
    std::vector<std::string> packs;
    QRV::JCFontCatalogue fonts;
    // Keyed by the config key ("numbers", "ambient", "effects"); filled in SetUp.
    std::map<std::string, pugi::xml_document> documents;
};

TEST_F(BoardShippedLevelsTest, EveryLevelLoadsAndFitsTheScreenWithItsClues) {
    // The fonts' atlases need the device.
    QRV::TestKit::NullRenderer renderer;
    ASSERT_TRUE(fonts.Load(kFonts));
    QRV::gEventDispatcher dispatcher;
    gcElementsLayout layout;
    gcProcess process(&layout, &dispatcher);
    gcAmbient ambient(&layout, &dispatcher);
    const pugi::xml_node decoration = Root("ambient");
    // Counts every level file loaded, so the final check fails if the pack list or the folders
    // came out empty.
    int levels = 0;
    for (const std::string& pack : packs) {
        for (const std::string& file : LevelFiles(pack)) {
            // The board key joins pack folder and file with a blank, the same "folder file" form
            // FileOfKey reads.
            const std::string key = pack + " " + file;
            SCOPED_TRACE(key);
            ++levels;
            // The callback ignores the node it is given and loads the decoration from the ambient
            // document with the catalogue's fonts.
            ASSERT_EQ(gcLoadBoard(key, layout, process, Root("numbers"),
                                  [&](const pugi::xml_node&) { return ambient.Load(decoration, &fonts); }),
                      gcBoardLoadResult::Loaded);
            const auto& all = process.List(gcProcess::kListAll);
            // Each grid cell becomes exactly one element, either a picture cell or an empty one,
            // so the full list holds Columns times Rows entries.
            EXPECT_EQ(all.size(), static_cast<size_t>(layout.Columns() * layout.Rows()));
            EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](const gcElement* cell) {
                return cell->type == kLevelCellPicture || cell->type == kLevelCellEmpty;
            }));
            const size_t pictures = process.List(gcProcess::kListPicture).size();
            EXPECT_GE(pictures, 1u);
            // The cells flagged as bonus are counted and must match ClampedBonusCount for this
            // level's picture count, while the level's own count must lie between zero and the
            // number of pictures.
            const auto bonuses = std::count_if(all.begin(), all.end(), [](const gcElement* c) { return c->bonus; });
            EXPECT_GE(layout.BonusCount(), 0);
            EXPECT_LE(static_cast<size_t>(layout.BonusCount()), pictures) << "bonuses beyond the picture";
            EXPECT_EQ(bonuses, layout.ClampedBonusCount(static_cast<int32_t>(pictures)));

            // The field and every clue the panels placed stay on the 1024 x 768 screen.
            EXPECT_GE(layout.FieldOriginX(), 0.0f);
            EXPECT_GE(layout.FieldOriginY(), 0.0f);
            EXPECT_LE(layout.FieldOriginX() + static_cast<float>(layout.FieldWidth()), 1024.0f);
            EXPECT_LE(layout.FieldOriginY() + static_cast<float>(layout.FieldHeight()), 768.0f);
            // Row clues pair with the left panel and column clues with the upper panel; Strike(i,
            // k) is the animation placed for clue k of line i, and its position is the number's
            // centre.
            for (const auto& [lines, panel] : {std::pair{&process.Checker().RowClues(), &process.NumbersLeft()},
                                               std::pair{&process.Checker().ColumnClues(), &process.NumbersUp()}}) {
                for (size_t i = 0; i < lines->size(); ++i) {
                    for (size_t k = 0; k < (*lines)[i].size(); ++k) {
                        const QRV::G_ANIMATION* strike =
                            panel->Strike(static_cast<int32_t>(i), static_cast<int32_t>(k));
                        ASSERT_NE(strike, nullptr);
                        const float x = strike->transform->positionX, y = strike->transform->positionY;
                        // The centre must sit at least half a number inside each edge: x = 15
                        // passes (15 - 10 = 5), x = 8 fails (8 - 10 = -2).
                        EXPECT_TRUE(x - kClueHalfWidth >= 0.0f && x + kClueHalfWidth <= 1024.0f &&
                                    y - kClueHalfHeight >= 0.0f && y + kClueHalfHeight <= 768.0f)
                            << "a clue at " << x << ", " << y;
                    }
                }
            }
            // Both clue fonts resolve in the catalogue.
            process.Activate(&fonts);
            EXPECT_NE(process.NumbersLeft().Font(), nullptr) << process.NumbersLeft().FontName();
            EXPECT_NE(process.NumbersUp().Font(), nullptr) << process.NumbersUp().FontName();
            // Deactivated before the next level loads, so each level is activated from the same
            // state.
            process.Deactivate();
        }
    }
    // At least 40 levels across all packs, so an empty pack list cannot pass by looping over
    // nothing.
    EXPECT_GE(levels, 40);
    // The board, layout and fonts are cleared in the test body before TearDown destroys the
    // manager.
    process.Reset();
    layout.Reset();
    fonts.ReleaseAll();
}

// The tallest digit of a built font, in rows of its atlas where the glyph's ink covers at least
// half a pixel: what a player sees as the clue numbers' height.
int DigitInkHeight(const fs::path& fontFolder, const std::string& font) {
    pugi::xml_document description;
    // A missing or unreadable description gives 0, which fails any minimum-height check.
    if (!description.load_file((fontFolder / (font + ".xml")).c_str())) return 0;
    const pugi::xml_node root = description.document_element();
    const QRV::TestKit::RgbaImage atlas = QRV::TestKit::LoadRgbaImage(
        (fontFolder / root.child("pages").child("page").attribute("file").value()).string());
    int tallest = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        // std::to_string on a char prints its code, so '0' looks up id "48", the form BMFont ids
        // take.
        const pugi::xml_node glyph = root.child("chars").find_child_by_attribute("id", std::to_string(digit).c_str());
        const int x0 = glyph.attribute("x").as_int(), y0 = glyph.attribute("y").as_int();
        int first = -1, last = -1;
        // The scan is clipped to the atlas; a digit absent from the font leaves a null node whose
        // attributes read 0, so no row is scanned and it adds nothing.
        for (int y = y0; y < y0 + glyph.attribute("height").as_int() && y < atlas.height; ++y)
            for (int x = x0; x < x0 + glyph.attribute("width").as_int() && x < atlas.width; ++x)
                if (atlas.Alpha(x, y) >= 128) {
                    if (first < 0) first = y;
                    last = y;
                }
        // First and last inked rows are inclusive: ink on rows 3 to 14 gives 12.
        if (first >= 0) tallest = std::max(tallest, last - first + 1);
    }
    return tallest;
}

// Every shipped level at 1024 x 768 as the board lays it out: the board with its clue bands and
// border fills the play field (inside the background's dotted edge, left of the controls column,
// right of the step panel in a tutorial pack), its cells are as large as its size asks, its clue
// digits tall enough to read, and its bands no deeper than its longest clues need.
TEST_F(BoardShippedLevelsTest, EveryBoardFillsThePlayFieldWithReadableClues) {
    QRV::TestKit::NullRenderer renderer;
    ASSERT_TRUE(fonts.Load(kFonts));
    const struct {
        int size;
        int minCell;   // 0: the largest cell that fits
        int minDigit;  // clue digits' height in pixels
    } wanted[] = {{5, 56, 16}, {10, 36, 16}, {15, 28, 16}, {20, 0, 13}};
    const CB::Theme::BoardScreenTheme& screen = CB::Theme::kBoardScreen;
    const fs::path fontFolder = fs::path(QRV::JC_PATHS::Instance()->resourcesDir) / CB::Rules::kFontFolder;
    QRV::gEventDispatcher dispatcher;
    gcElementsLayout layout;
    gcProcess process(&layout, &dispatcher);
    gcAmbient ambient(&layout, &dispatcher);
    std::map<int, int> levelsOfSize;
    for (const std::string& pack : packs) {
        const bool tutorial = pack.rfind("tutorial", 0) == 0;
        // In a tutorial pack the field starts at the step panel's right edge, taking the panel as
        // centred at the screen's middle plus its x; other packs use the theme's field left.
        const float fieldLeft =
            tutorial
                ? static_cast<float>(screen.width / 2 + CB::Theme::kTutorialStep.x + CB::Theme::kTutorialStep.width / 2)
                : static_cast<float>(screen.fieldLeft);
        const float fieldTop = static_cast<float>(screen.fieldTop), fieldRight = static_cast<float>(screen.fieldRight),
                    fieldBottom = static_cast<float>(screen.fieldBottom);
        for (const std::string& file : LevelFiles(pack)) {
            SCOPED_TRACE(pack + " " + file);
            ASSERT_EQ(gcLoadBoard(pack + " " + file, layout, process, Root("numbers"),
                                  [&](const pugi::xml_node&) { return ambient.Load(Root("ambient"), &fonts); }),
                      gcBoardLoadResult::Loaded);
            // The row of wanted is picked by the board's column count alone.
            const auto want = std::find_if(std::begin(wanted), std::end(wanted),
                                           [&](const auto& w) { return w.size == layout.Columns(); });
            ASSERT_NE(want, std::end(wanted)) << layout.Columns() << " columns";
            ++levelsOfSize[want->size];
            // Activated before measuring so the clue fonts have been resolved through the
            // catalogue.
            process.Activate(&fonts);

            // The board's extent: the field and its border, both bands, every clue's number box.
            const float fx = layout.FieldOriginX(), fy = layout.FieldOriginY();
            const float fw = static_cast<float>(layout.FieldWidth()), fh = static_cast<float>(layout.FieldHeight());
            const float border = static_cast<float>(CB::Theme::kDecoration.borderCorner);
            // The extent starts as the field grown by the border on every side; only left and top
            // are widened below, since the bands sit left of and above the field.
            float left = fx - border, top = fy - border, right = fx + fw + border, bottom = fy + fh + border;
            for (const QRV::G_SPRITE* band : {&ambient.LeftEar().background, &ambient.UpEar().background}) {
                left = std::min(left, band->transform->positionX);
                top = std::min(top, band->transform->positionY);
            }
            // Only the left panel's font is measured; the upper panel must name the same font, so
            // one measurement covers both.
            const int digit = DigitInkHeight(fontFolder, process.NumbersLeft().FontName());
            EXPECT_GE(digit, want->minDigit) << process.NumbersLeft().FontName();
            EXPECT_EQ(process.NumbersUp().FontName(), process.NumbersLeft().FontName());
            float reachLeft = 0.0f, reachUp = 0.0f;  // from the field to the farthest number's centre
            const auto strikeAt = [](gcNumbersPanel& panel, size_t line, size_t index) {
                return panel.Strike(static_cast<int32_t>(line), static_cast<int32_t>(index))->transform;
            };
            // reachLeft is the farthest a row clue's centre lies left of the field: a field at x
            // 300 with a clue at 220 gives 80; reachUp is the same upwards for column clues.
            for (size_t i = 0; i < process.Checker().RowClues().size(); ++i)
                for (size_t k = 0; k < process.Checker().RowClues()[i].size(); ++k)
                    reachLeft = std::max(reachLeft, fx - strikeAt(process.NumbersLeft(), i, k)->positionX);
            for (size_t i = 0; i < process.Checker().ColumnClues().size(); ++i)
                for (size_t k = 0; k < process.Checker().ColumnClues()[i].size(); ++k)
                    reachUp = std::max(reachUp, fy - strikeAt(process.NumbersUp(), i, k)->positionY);
            // A band's depth runs from the field's edge to its sprite's position; it must exceed
            // the reach so every clue lies on it.
            const float bandLeft = fx - ambient.LeftEar().background.transform->positionX;
            const float bandUp = fy - ambient.UpEar().background.transform->positionY;
            EXPECT_GT(bandLeft, reachLeft) << "the row clues lie on their band";
            EXPECT_GT(bandUp, reachUp) << "the column clues lie on their band";
            // No deeper than the farthest number and a margin of about a number's size.
            EXPECT_LE(bandLeft, reachLeft + 40.0f) << "an empty band beside the rows";
            EXPECT_LE(bandUp, reachUp + 36.0f) << "an empty band above the columns";

            EXPECT_GE(left, fieldLeft);
            EXPECT_GE(top, fieldTop);
            EXPECT_LE(right, fieldRight);
            EXPECT_LE(bottom, fieldBottom);
            // The larger of the two ratios counts: 600 of an 800-wide field and 500 of a 600-tall
            // field give max(0.75, 0.833) = 0.833.
            const float fill =
                std::max((right - left) / (fieldRight - fieldLeft), (bottom - top) / (fieldBottom - fieldTop));
            EXPECT_GE(fill, screen.minFill) << left << ".." << right << " x " << top << ".." << bottom;

            // Cells are square, so one size serves both directions and the animation sheets below.
            const int cell = layout.CellWidth();
            EXPECT_EQ(layout.CellHeight(), cell);
            if (want->minCell > 0) {
                EXPECT_GE(cell, want->minCell);
            } else {
                // One pixel more a cell would not fit: the whole board grows by a pixel a line.
                const float grownW = right - left + static_cast<float>(layout.Columns());
                const float grownH = bottom - top + static_cast<float>(layout.Rows());
                EXPECT_TRUE(grownW > fieldRight - fieldLeft || grownH > fieldBottom - fieldTop)
                    << "a cell of " << cell << " is not the largest that fits";
            }
            // The cell animations are made at the board's cell size.
            for (const char* name : {"square", "cross", "shine", "pulse"}) {
                const QRV::G_ANIMATION* a = layout.FindAnimation(name);
                ASSERT_NE(a, nullptr) << name;
                const QRV::TestKit::RgbaImage sheet = QRV::TestKit::LoadRgbaImage(
                    (fs::path(QRV::JC_PATHS::Instance()->resourcesDir) / FileOfKey(a->textureName)).string());
                EXPECT_EQ(sheet.height, cell) << name;
                EXPECT_EQ(sheet.width, cell * a->frameCount) << name;
            }
            process.Deactivate();
        }
    }
    // Exactly 68 shipped levels across the four sizes, and at least one of each.
    EXPECT_EQ(levelsOfSize[5] + levelsOfSize[10] + levelsOfSize[15] + levelsOfSize[20], 68);
    for (const auto& w : wanted) EXPECT_GT(levelsOfSize[w.size], 0) << w.size;
    process.Reset();
    layout.Reset();
    fonts.ReleaseAll();
}

// The commands of every built tutorial step window.
std::vector<std::string> StepCommands(const fs::path& pack) {
    std::vector<std::string> commands;
    // A pack without a built tutorial folder has no commands.
    if (!fs::is_directory(pack / "tutorial")) return commands;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(pack / "tutorial")) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        // Each "gameplay::" starts a command running to the next quote or '<', so commands are
        // read from attribute values and element text alike; with neither after it, the command
        // runs to the end of the file.
        for (size_t at = s.find("gameplay::"); at != std::string::npos; at = s.find("gameplay::", at + 1)) {
            const size_t end = s.find_first_of("\"<", at);
            commands.push_back(s.substr(at, end - at));
        }
    }
    return commands;
}

TEST_F(BoardShippedLevelsTest, DecorationAndEffectsLoadAndHoldEveryAnimationTheBoardNames) {
    // The fonts' atlases need the device.
    QRV::TestKit::NullRenderer renderer;
    ASSERT_TRUE(fonts.Load(kFonts));
    QRV::gEventDispatcher dispatcher;
    gcElementsLayout layout;
    // LoadAnimations gives the number of animations it read; zero fails the test.
    ASSERT_GT(layout.LoadAnimations(Root("effects").child("animations")), 0);
    layout.EffectSettings().Load(Root("effects").child("settings"));
    EXPECT_TRUE(layout.SelectionFont().Load(Root("effects").child("font_selected"), &fonts));

    // The decoration against the largest shipped board.
    const std::string largest = "pack06 level01.xml";
    gcProcess process(&layout, &dispatcher);
    gcAmbient ambient(&layout, &dispatcher);
    EXPECT_EQ(gcLoadBoard(largest, layout, process, Root("numbers"),
                          [&](const pugi::xml_node&) { return ambient.Load(Root("ambient"), &fonts); }),
              gcBoardLoadResult::Loaded);
    EXPECT_TRUE(ambient.IsLoaded());

    // The board itself names the square and cross animations, and the settings name the
    // end-of-level one; the set drops repeats while fromScripts counts every name the tutorial
    // commands give, repeats included.
    std::set<std::string> named = {"square", "cross"};
    const JSProperty* endLevel = layout.EffectSettings().Find("end_level");
    ASSERT_NE(endLevel, nullptr);
    named.insert(endLevel->text);
    size_t fromScripts = 0;
    for (const std::string& pack : packs) {
        for (const std::string& command : StepCommands(QRV::JC_PATHS::Instance()->resourcesDir + pack)) {
            // Each command is turned into the effect names it uses by the builder's own
            // EffectsOfCommand.
            for (const std::string& name : CB::EffectsOfCommand(command)) {
                named.insert(name);
                ++fromScripts;
            }
        }
    }
    EXPECT_GT(fromScripts, 0u) << "the tutorial scripts name no effect";
    for (const std::string& name : named) EXPECT_NE(layout.FindAnimation(name), nullptr) << name;
    process.Reset();
    layout.Reset();
    layout.ClearAnimations();
    fonts.ReleaseAll();
}

// The bonus amount rises clear of the panels' text (the error panel's caption, the counter however
// wide it has grown) and stays on the screen, from wherever on the largest board the coin starts.
TEST_F(BoardShippedLevelsTest, BonusAmountRisesClearOfThePanelsText) {
    QRV::TestKit::NullRenderer renderer;
    ASSERT_TRUE(fonts.Load(kFonts));
    QRV::gEventDispatcher dispatcher;
    gcElementsLayout layout;
    ASSERT_GT(layout.LoadAnimations(Root("effects").child("animations")), 0);
    gcProcess process(&layout, &dispatcher);
    gcAmbient ambient(&layout, &dispatcher);
    ASSERT_EQ(gcLoadBoard("pack06 level01.xml", layout, process, Root("numbers"),
                          [&](const pugi::xml_node&) { return ambient.Load(Root("ambient"), &fonts); }),
              gcBoardLoadResult::Loaded);
    gcFlyEffect bonus;
    ASSERT_TRUE(bonus.Load(Root("effects").child("bonus_effect"), layout.FindAnimation("money"), &fonts));
    ASSERT_NE(bonus.font.font, nullptr);
    // Half a line's height of the bonus font, the vertical half of every text box checked below.
    const float halfHeight = 0.5f * static_cast<float>(bonus.font.font->lineHeight);
    const int32_t last = layout.Columns() - 1;
    const int32_t bottom = layout.Rows() - 1;

    QRV::TestKit::GlobalGuard frameGuard;
    frameGuard.Save(QRV::g_frameTime);
    // Frame time fixed at one sixtieth of a second so the flight runs the same number of frames
    // each run.
    QRV::g_frameTime.store(1.0f / 60.0f);
    const struct {
        int32_t counter, column, row;
    } cases[] = {{5, 0, 0}, {95, last, 0}, {480, last, bottom}, {1250, 0, bottom}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.counter) + " from " + std::to_string(c.column) + "," + std::to_string(c.row));
        // The effect is told which boxes to avoid for this counter value; the test measures the
        // same boxes itself below.
        bonus.keepClear = ambient.TextBoxes(c.counter);
        // The caption band and the counter's digits, measured here.
        const gcBox caption = ambient.ErrorPanel().CaptionBand();
        EXPECT_GT(caption.bottom, caption.top);
        const QRV::JC_BMFONT_TEXT& counterFont = *ambient.SunimeFont().font;
        // The counter's box is centred on its position, half its digits' width and half a line's
        // height each way.
        const float counterW = 0.5f * static_cast<float>(counterFont.GetLineWidth(std::to_wstring(c.counter)));
        const float counterH = 0.5f * static_cast<float>(counterFont.lineHeight);
        const auto counterX = static_cast<float>(ambient.SunimeX()), counterY = static_cast<float>(ambient.SunimeY());
        const std::vector<gcBox> panelsText = {
            caption, {counterX - counterW, counterY - counterH, counterX + counterW, counterY + counterH}};
        std::unique_ptr<gcFlyEffect> fly = bonus.Launch(*process.CellAt(c.column, c.row), 5, {});
        ASSERT_NE(fly, nullptr);
        int32_t risen = 0;
        // Up to 600 frames, ten seconds, while Update keeps the effect alive; only frames after
        // the coin has arrived are checked, and more than ten must be.
        for (int32_t frame = 0; frame < 600 && fly->Update(); ++frame) {
            if (!fly->HasArrived()) continue;
            ++risen;
            const float halfWidth = 0.5f * static_cast<float>(bonus.font.font->GetLineWidth(fly->Text()));
            const QRV::JS_VECTOR2 at = fly->TextPosition();
            // The amount's box is centred on its text position, sized by the text's width and the
            // font's line height.
            const gcBox text{at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight};
            for (const gcBox& box : panelsText) EXPECT_FALSE(text.Meets(box)) << at.x << " " << at.y;
            EXPECT_GE(text.top, 0.0f) << at.y;
            EXPECT_LE(text.right, 1024.0f) << at.x;
        }
        EXPECT_GT(risen, 10);
    }
    process.Reset();
    layout.Reset();
    layout.ClearAnimations();
    fonts.ReleaseAll();
}

// The text command's pieces between "::".
std::vector<std::string> CommandPieces(const std::string& command) {
    std::vector<std::string> pieces;
    size_t from = 0;
    // "gameplay::process::fill::A1::A5" gives gameplay, process, fill, A1 and A5; a command
    // without "::" is one piece, and a trailing "::" leaves an empty last piece.
    for (size_t at = command.find("::"); at != std::string::npos; at = command.find("::", from)) {
        pieces.push_back(command.substr(from, at - from));
        from = at + 2;
    }
    pieces.push_back(command.substr(from));
    return pieces;
}

// Every demonstration of every shipped lesson, run on the board as its step sends it: when its
// time is up, the line it leaves drawn (a selection) or the move it commits (a fill) holds exactly
// the cells from its first to its last named cell, whatever else the step runs around it.
TEST_F(BoardShippedLevelsTest, EveryLessonsDemonstrationEndsOnTheCellsItNames) {
    QRV::TestKit::NullRenderer renderer;
    QRV::gEventDispatcher dispatcher;
    gcElementsLayout layout;
    gcProcess process(&layout, &dispatcher);
    gcAmbientHighlight highlight(&dispatcher);
    // The pointer is held far off the board so no highlight can come from it during the
    // demonstrations.
    int32_t offBoard[2] = {-500, -500};
    globals.Save(QRV::g_mousePos);
    QRV::g_mousePos = offBoard;
    constexpr float kFrame = 1.0f / 60.0f;
    // A bot starts on the frame after its command and may need a frame more for the rounding.
    constexpr float kSlack = 3.0f * kFrame;
    globals.Save(QRV::g_frameTime);
    QRV::g_frameTime.store(kFrame);
    int demonstrations = 0;
    for (const std::string& pack : packs) {
        if (pack.rfind("tutorial", 0) != 0) continue;
        // The steps are read from the content source and parsed with the builder's own parser, not
        // from the built output.
        std::ifstream in(kContent / CB::Rules::kLevelSource / pack / "steps.txt");
        ASSERT_TRUE(in) << pack;
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> faults;
        const std::vector<CB::TutorialStep> steps = CB::ParseTutorialSteps(text.str(), faults);
        EXPECT_TRUE(faults.empty()) << pack;
        for (const CB::TutorialStep& step : steps) {
            struct Sent {
                float at;
                std::vector<std::string> tokens;
            };
            struct Shown {
                float end;
                bool fill;
                std::vector<gcCell> cells;
            };
            std::vector<Sent> script;
            std::vector<Shown> shows;
            for (const CB::TutorialMessage& message : step.start) {
                std::vector<std::string> tokens = CommandPieces(message.command);
                // Only gameplay::process commands are replayed; the first two pieces are dropped
                // so tokens start with the verb the process receives.
                if (tokens.size() < 3 || tokens[0] != "gameplay" || tokens[1] != "process") continue;
                tokens.erase(tokens.begin(), tokens.begin() + 2);
                script.push_back({message.delay, tokens});
                // A selection or fill needs from, to and two durations; its end is the send delay
                // plus both, so a delay of 1.0 with 0.5 and 2 ends at 3.5.
                if ((tokens[0] != "selection" && tokens[0] != "fill") || tokens.size() < 5) continue;
                const gcCell from = gcParseCell(tokens[1]), to = gcParseCell(tokens[2]);
                EXPECT_TRUE(from.column == to.column || from.row == to.row) << message.command;
                Shown show{message.delay + std::stof(tokens[3]) + std::stof(tokens[4]), tokens[0] == "fill", {from}};
                // Steps one cell at a time towards to by the sign of each difference: column 2 to
                // 5 on one row gives 2, 3, 4, 5; a diagonal pair never enters the loop, leaving
                // only from.
                for (gcCell at = from; !(at == to) && (from.column == to.column || from.row == to.row);) {
                    at.column += (to.column > at.column) - (to.column < at.column);
                    at.row += (to.row > at.row) - (to.row < at.row);
                    show.cells.push_back(at);
                }
                shows.push_back(show);
            }
            if (shows.empty()) continue;
            char file[32];
            // step.level 3 gives " level03.xml"; the leading blank joins pack and file into the
            // board key.
            std::snprintf(file, sizeof file, " level%02d.xml", step.level);
            SCOPED_TRACE(pack + file + " step " + std::to_string(step.step));
            ASSERT_EQ(
                gcLoadBoard(pack + file, layout, process, Root("numbers"), [](const pugi::xml_node&) { return true; }),
                gcBoardLoadResult::Loaded);
            // Messages are sent and demonstrations checked in time order, so each can be matched
            // against a running clock.
            std::sort(script.begin(), script.end(), [](const Sent& a, const Sent& b) { return a.at < b.at; });
            std::sort(shows.begin(), shows.end(), [](const Shown& a, const Shown& b) { return a.end < b.end; });
            size_t sent = 0, checked = 0;
            // Up to one minute of frames; each frame sends every due message, checks every
            // demonstration whose end plus slack has passed, then advances the process.
            for (int frame = 0; checked < shows.size() && frame < 60 * 60; ++frame) {
                const float now = static_cast<float>(frame) * kFrame;
                for (; sent < script.size() && script[sent].at <= now; ++sent) process.OnMessage(script[sent].tokens);
                // A demonstration ending at 3.5 s is checked at the first frame at or past 3.5 s
                // plus three frames.
                for (; checked < shows.size() && shows[checked].end + kSlack <= now; ++checked) {
                    const Shown& show = shows[checked];
                    ++demonstrations;
                    std::vector<gcCell> cells;
                    if (show.fill) {
                        // A fill is judged by the last committed move, read as an open command and
                        // its cells; a selection by the selected cells, and it must have stopped
                        // selecting.
                        const auto& moves = process.Commands().Commands();
                        ASSERT_FALSE(moves.empty()) << "the fill ending at " << show.end << " committed nothing";
                        for (const gcElement* cell : static_cast<const gcCommand_Open*>(moves.back())->Cells())
                            cells.push_back(cell->Position());
                    } else {
                        for (const gcElement* cell : process.List(gcProcess::kListSelected))
                            cells.push_back(cell->Position());
                        EXPECT_FALSE(process.IsSelecting()) << "the line ending at " << show.end << " still runs";
                    }
                    EXPECT_EQ(cells, show.cells) << "the demonstration ending at " << show.end;
                    // The pointer is off the board: no row or column stays lit after it.
                    EXPECT_FALSE(highlight.IsVisible()) << "the demonstration ending at " << show.end;
                }
                // The process advances after the checks, so a message sent this frame takes effect
                // from the next.
                process.Update();
            }
        }
    }
    // At least five demonstrations across all tutorial packs, so the test cannot pass with none
    // found.
    EXPECT_GE(demonstrations, 5);
    process.Reset();
    layout.Reset();
}

}  // namespace
