// The shipped level set as the builder writes it below Resources/: every level, read back with the
// game's level file reader, is solved by line logic alone and equals its source picture; the pack
// counts and sizes, the naming and file rules, the boards with their clues on the screen, the
// bonus counts, the level grids against the level files, the unlocking of packs and every key
// the files name.
#include "tools/content_builder/levels/level_content.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "engine/platform/image_decoder.h"
#include "game/data/level_file.h"
#include "tools/content_builder/fonts/font_content.h"
#include "tools/content_builder/gui/gui_content.h"
#include "tools/content_builder/levels/board_fit.h"
#include "tools/content_builder/levels/board_geometry.h"
#include "tools/content_builder/levels/level_files.h"
#include "tools/content_builder/levels/line_solver.h"
#include "tools/content_builder/levels/tutorial_steps.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/sound/sound_content.h"
#include "tools/content_builder/strings/string_table_source.h"
#include "tools/content_builder/theme/theme.h"

namespace {

namespace fs = std::filesystem;
namespace CB = ContentBuilder;
namespace Rules = ContentBuilder::Rules;
namespace Theme = ContentBuilder::Theme;

// The source content folder comes from the QUORVEL_CONTENT_DIR macro. The string table, fonts,
// levels and purchase catalogue are read from it.
const fs::path kContent = QUORVEL_CONTENT_DIR;

// One pack folder as found under Resources after the build. kind is 1 for folders starting
// "tutorial" and 0 for those starting "pack".
struct BuiltPack {
    std::string folder;
    int kind = 0;
    std::vector<std::string> levelFiles;  // sorted plain files of the folder
};

// The fixture builds the full content tree once per suite: strings, GUI textures, fonts, sounds
// and levels. It then records each pack folder with its sorted level files, plus the source string
// table. The tests compare that built tree against the pack sources the build returned.
class LevelContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id in the folder name keeps concurrent runs apart. remove_all clears
        // whatever an earlier run with the same id left behind.
        root = fs::temp_directory_path() / ("quorvel_level_content_" + std::to_string(::getpid()));
        fs::remove_all(root);
        CB::OutputTree out(root);
        CB::BuildStringTable(kContent.string(), out);
        CB::BuildGuiTextures(out);
        CB::BuildFonts(kContent.string(), out);
        CB::BuildSounds(out);
        // The pack sources are kept on the heap for the suite's lifetime. Tests pair each built
        // folder with its source by folder name through SourceOf.
        sources = new std::vector<CB::PackSource>(CB::BuildLevelContent(kContent.string(), out));
        out.Finish();
        resources = root / "Resources";
        for (const fs::directory_entry& e : fs::directory_iterator(resources)) {
            const std::string name = e.path().filename().string();
            // rfind(prefix, 0) == 0 is a starts-with test. Plain files and other folders, such as
            // data, are not packs and are skipped.
            if (!e.is_directory() || (name.rfind("pack", 0) != 0 && name.rfind("tutorial", 0) != 0)) continue;
            BuiltPack pack{name, name.rfind("tutorial", 0) == 0 ? 1 : 0, {}};
            for (const fs::directory_entry& f : fs::directory_iterator(e.path()))
                if (f.is_regular_file()) pack.levelFiles.push_back(f.path().filename().string());
            // The tests index levelFiles alongside source.levels and the pages items. This sorted
            // name order is therefore taken to be the level order.
            std::sort(pack.levelFiles.begin(), pack.levelFiles.end());
            built.push_back(std::move(pack));
        }
        // Sorting by folder name fixes the order OfKind returns. The rising-size and
        // rising-condition tests depend on that order.
        std::sort(built.begin(), built.end(),
                  [](const BuiltPack& a, const BuiltPack& b) { return a.folder < b.folder; });
        // The string table is parsed from the source file, not from the built tree. emplace keeps
        // the first text of a repeated key.
        for (CB::StringEntry& e : CB::ParseStringsSource(ReadText(kContent / Rules::kStringsSource)))
            texts.emplace(e.key, e.text);
    }
    static void TearDownTestSuite() {
        delete sources;
        sources = nullptr;
        built.clear();
        fs::remove_all(root);
    }

    static std::string ReadText(const fs::path& path) {
        // A missing or unreadable file gives an empty string rather than an error. The cover test
        // would then fail at decoding.
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    static const CB::PackSource& SourceOf(const std::string& folder) {
        // A linear search. A folder with no source throws, so the test fails with the folder's
        // name instead of reading past the end.
        for (const CB::PackSource& p : *sources)
            if (p.folder == folder) return p;
        throw std::runtime_error("no source for " + folder);
    }

    // A resource key ("repository file") as a path below Resources/.
    static fs::path PathOfKey(const std::string& key) {
        const size_t blank = key.find(' ');
        // Only the first blank splits the key. A key without a blank is taken as a path directly
        // below Resources.
        return blank == std::string::npos ? resources / key : resources / key.substr(0, blank) / key.substr(blank + 1);
    }

    static std::vector<const BuiltPack*> OfKind(int kind) {
        std::vector<const BuiltPack*> packs;
        // Pointers into built stay valid because built is only changed in setup and teardown.
        for (const BuiltPack& p : built)
            if (p.kind == kind) packs.push_back(&p);
        return packs;
    }

    static std::map<std::string, std::string> Properties(const pugi::xml_node& item) {
        std::map<std::string, std::string> values;
        // The values come from the <param key value> children of the item's <property> child. A
        // repeated key keeps its first value. A missing key makes the callers' .at throw, which
        // fails the test.
        for (const pugi::xml_node& p : item.child("property").children("param"))
            values.emplace(p.attribute("key").value(), p.attribute("value").value());
        return values;
    }

    static inline fs::path root, resources;
    static inline std::vector<CB::PackSource>* sources = nullptr;
    static inline std::vector<BuiltPack> built;
    static inline std::map<std::string, std::string> texts;  // the string table
};

// Each built level is read back with the game's reader, and its clues are rebuilt from the cells.
// The puzzle is then solved from those clues alone. It must decide every cell without
// contradiction and equal both the file's cells and the authored picture.
TEST_F(LevelContent, EveryLevelSolvesByLineLogicAloneToItsPicture) {
    int levels = 0, cells = 0;
    for (const BuiltPack& pack : built) {
        const CB::PackSource& source = SourceOf(pack.folder);
        ASSERT_EQ(pack.levelFiles.size(), source.levels.size()) << pack.folder;
        for (size_t i = 0; i < pack.levelFiles.size(); ++i) {
            const std::string where = pack.folder + "/" + pack.levelFiles[i];
            pugi::xml_document document;
            ASSERT_TRUE(document.load_file((resources / pack.folder / pack.levelFiles[i]).c_str())) << where;
            gcLevelFile level;
            ASSERT_TRUE(gcReadLevelFile(document, level)) << where;
            const int cols = level.settings.cols, rows = level.settings.rows;
            // The cells are row-major, cols * rows of them. The index of column c, row r is r *
            // cols + c.
            ASSERT_EQ(level.cellTypes.size(), static_cast<size_t>(cols * rows)) << where;
            CB::LinePicture picture{cols, rows, {}};
            for (const int32_t type : level.cellTypes) {
                // Only the picture and empty cell types may appear. Any other type fails before
                // clues are built from the cells.
                ASSERT_TRUE(type == kLevelCellPicture || type == kLevelCellEmpty) << where << ": type " << type;
                picture.filled.push_back(type == kLevelCellPicture);
            }
            // The clues are all the player sees.
            std::vector<std::vector<int>> rowClues, colClues;
            std::vector<bool> line;
            for (int r = 0; r < rows; ++r) {
                line.assign(static_cast<size_t>(cols), false);
                // A row's line gathers picture.At(c, r) across every column. The loop below
                // gathers a column's line down every row.
                for (int c = 0; c < cols; ++c) line[static_cast<size_t>(c)] = picture.At(c, r);
                rowClues.push_back(CB::CluesOf(line));
            }
            for (int c = 0; c < cols; ++c) {
                line.assign(static_cast<size_t>(rows), false);
                for (int r = 0; r < rows; ++r) line[static_cast<size_t>(r)] = picture.At(c, r);
                colClues.push_back(CB::CluesOf(line));
            }
            // SolveByLines is given only the size and the clues, as the player is. Undecided cells
            // mean the level needs guessing, and DrawSolution shows which ones.
            const CB::LineSolution solution = CB::SolveByLines(cols, rows, rowClues, colClues);
            ASSERT_FALSE(solution.contradiction) << where;
            EXPECT_EQ(solution.undecided, 0) << where << ":\n" << CB::DrawSolution(cols, solution);
            const CB::LinePicture& authored = source.levels[i].picture;
            ASSERT_EQ(authored.cols, cols) << where;
            for (size_t k = 0; k < solution.cells.size(); ++k) {
                // Both the solver's result and the file's own cells are held to the authored
                // picture, cell by cell.
                ASSERT_EQ(solution.cells[k] == CB::LineCell::kFilled, authored.filled[k]) << where << " cell " << k;
                ASSERT_EQ(picture.filled[k], authored.filled[k]) << where << " cell " << k;
            }
            ++levels;
            cells += cols * rows;
        }
    }
    std::printf("solved %d levels (%d cells) by line logic alone\n", levels, cells);
    EXPECT_GT(levels, 0);
}

TEST_F(LevelContent, TwoTutorialPacksAndSixOrdinaryPacksOfRisingSize) {
    // OfKind keeps the folder order, so the ordinary packs are checked in name order below.
    const auto tutorials = OfKind(1), ordinary = OfKind(0);
    ASSERT_EQ(tutorials.size(), 2u);
    for (const BuiltPack* p : tutorials) {
        EXPECT_GE(p->levelFiles.size(), 3u) << p->folder;
        EXPECT_LE(p->levelFiles.size(), 5u) << p->folder;
        // Each tutorial's source size is 5, while its folder holds 3 to 5 level files.
        EXPECT_EQ(SourceOf(p->folder).Size(), 5) << p->folder;
    }
    ASSERT_GE(ordinary.size(), 6u);
    std::map<int, int> packsOfSize;
    int previous = 0;
    for (const BuiltPack* p : ordinary) {
        EXPECT_GE(p->levelFiles.size(), 10u) << p->folder;
        EXPECT_LE(p->levelFiles.size(), 12u) << p->folder;
        const int size = SourceOf(p->folder).Size();
        // previous starts at 0, so the first pack passes with any size. After that, sizes may
        // repeat but never fall.
        EXPECT_GE(size, previous) << p->folder << ": sizes rise from pack to pack";
        previous = size;
        ++packsOfSize[size];
    }
    // packsOfSize counts packs by board size. At least one pack of 5, two of 10, two of 15 and one
    // of 20 are required.
    EXPECT_GE(packsOfSize[5], 1);
    EXPECT_GE(packsOfSize[10], 2);
    EXPECT_GE(packsOfSize[15], 2);
    EXPECT_GE(packsOfSize[20], 1);
}

TEST_F(LevelContent, FoldersAndFilesFollowTheNamingRules) {
    // CheckPackFolders returns a list of fault strings. An empty list means the built tree holds
    // no stray pack folder or file.
    EXPECT_EQ(CB::CheckPackFolders(resources, *sources), std::vector<std::string>{});
    for (const BuiltPack& pack : built) {
        EXPECT_EQ(pack.folder.find('.'), std::string::npos);
        if (pack.kind == 1) {
            EXPECT_EQ(pack.folder.find('_'), std::string::npos);
        }
        for (size_t i = 0; i < pack.levelFiles.size(); ++i) {
            // Numbered, so renaming a picture never orphans saved progress; the level name is the part
            // before the first "." and carries neither "." nor "_".
            EXPECT_EQ(pack.levelFiles[i], CB::LevelFileName(static_cast<int>(i) + 1)) << pack.folder;
            const std::string base = pack.levelFiles[i].substr(0, pack.levelFiles[i].find('.'));
            EXPECT_EQ(base.find('_'), std::string::npos);
        }
        // The main and image folders must hold exactly these files. An extra or missing file fails
        // the set comparison.
        std::set<std::string> main, image;
        for (const fs::directory_entry& e : fs::directory_iterator(resources / pack.folder / "main"))
            main.insert(e.path().filename().string());
        for (const fs::directory_entry& e : fs::directory_iterator(resources / pack.folder / "image"))
            image.insert(e.path().filename().string());
        EXPECT_EQ(main, (std::set<std::string>{std::string(Rules::kPackItemFile), std::string(Rules::kPackPagesFile)}));
        EXPECT_EQ(image,
                  (std::set<std::string>{std::string(Rules::kPackCoverFile), std::string(Rules::kPackCoverClosedFile),
                                         std::string(Rules::kPackBackgroundFile)}));
    }
}

TEST_F(LevelContent, BoardsWithTheirCluesFitTheScreenAndBonusesTheirPictures) {
    // Every clue panel style must use the clue14 font. A panel with another font fails before any
    // board is checked.
    for (const Theme::CluePanelStyle& panel : Theme::kCluePanels) ASSERT_EQ(panel.font, "clue14");
    for (const BuiltPack& pack : built) {
        for (const std::string& file : pack.levelFiles) {
            pugi::xml_document document;
            ASSERT_TRUE(document.load_file((resources / pack.folder / file).c_str()));
            gcLevelFile level;
            ASSERT_TRUE(gcReadLevelFile(document, level));
            const gcLevelSettings& s = level.settings;
            // Boards are square. BoardFor gives the theme geometry for a side length, and a null
            // result means that size has no board.
            ASSERT_EQ(s.cols, s.rows);
            ASSERT_NE(CB::BoardFor(s.cols), nullptr);
            // The board as the file gives it, with the clue style and fonts the fit is checked against.
            Theme::BoardGeometry board = *CB::BoardFor(s.cols);
            board.cell = s.cellWidth;
            board.block = s.blockX;
            board.shift = s.shiftX;
            board.x = s.positionX;
            board.y = s.positionY;
            EXPECT_EQ(s.cellWidth, s.cellHeight);
            const auto look = std::find_if(Theme::kBoardLooks.begin(), Theme::kBoardLooks.end(),
                                           [&](const Theme::BoardSizeLook& l) { return l.size == s.cols; });
            ASSERT_NE(look, Theme::kBoardLooks.end());
            // The cell width must lie within the minCell to maxCell range of the board look for
            // that size.
            EXPECT_GE(s.cellWidth, look->minCell) << "each board has the cell its fit gives it";
            EXPECT_LE(s.cellWidth, look->maxCell);
            EXPECT_EQ(s.blockX, 5);
            EXPECT_EQ(s.blockY, 5);
            EXPECT_LT(s.shiftX, 0) << "a gap at every fifth line";
            CB::LinePicture picture{s.cols, s.rows, {}};
            for (const int32_t type : level.cellTypes) picture.filled.push_back(type == kLevelCellPicture);
            const CB::BoardClues clues = CB::CluesOfPicture(picture);
            // The level's own clue style and bands.
            const pugi::xml_node left = s.numbersStyle.child("numbersLeft"), up = s.numbersStyle.child("numbersUp");
            ASSERT_TRUE(left && up) << pack.folder << "/" << file;
            ASSERT_GT(s.earLeft, 0);
            ASSERT_GT(s.earUp, 0);
            const CB::ClueFontMetrics font = CB::ReadClueFontMetrics(
                resources / "data/share/font" / (std::string(left.attribute("font").value()) + ".xml"));
            CB::CluePlacement placement;
            placement.leftInterval = left.attribute("interval").as_float();
            placement.upInterval = up.attribute("interval").as_float();
            // shift_first holds two floats, "x y". sscanf must read both, or the placement would
            // keep its defaults.
            ASSERT_EQ(std::sscanf(left.attribute("shift_first").value(), "%f %f", &placement.leftFirstX,
                                  &placement.leftFirstY),
                      2);
            ASSERT_EQ(
                std::sscanf(up.attribute("shift_first").value(), "%f %f", &placement.upFirstX, &placement.upFirstY), 2);
            // The extent covers the field, its clues and the two ear bands. DescribeExtent prints
            // it when the board does not fit the screen.
            const CB::BoardExtent e = CB::BoardExtentOf(board, clues, font, font, placement, s.earLeft, s.earUp);
            EXPECT_TRUE(CB::FitsScreen(e)) << pack.folder << "/" << file << ": " << CB::DescribeExtent(e);
            const CB::BoardExtent numbers = CB::ClueExtent(board, clues, font, font, placement);
            const CB::FieldPlacement field = CB::PlaceField(board, s.cols, s.rows);
            // The clue numbers may reach left of and above the field, but no further than the ear
            // bands, earLeft and earUp.
            EXPECT_GE(numbers.left, field.x - static_cast<float>(s.earLeft)) << pack.folder << "/" << file;
            EXPECT_GE(numbers.top, field.y - static_cast<float>(s.earUp)) << pack.folder << "/" << file;
            EXPECT_GE(s.bonuses, 1) << pack.folder << "/" << file;
            // A level's bonuses lie between 1 and its count of picture cells.
            EXPECT_LE(s.bonuses, level.PictureCellCount()) << pack.folder << "/" << file;
        }
    }
}

TEST_F(LevelContent, EveryLevelFileHasAPageItemInTheSameOrder) {
    for (const BuiltPack& pack : built) {
        const CB::PackSource& source = SourceOf(pack.folder);
        pugi::xml_document pages;
        ASSERT_TRUE(pages.load_file((resources / pack.folder / "main" / Rules::kPackPagesFile).c_str())) << pack.folder;
        std::vector<pugi::xml_node> items;
        // Only element children are taken, so comments or other nodes in the pages file do not
        // shift the item index.
        for (const pugi::xml_node& item : pages.document_element().children())
            if (item.type() == pugi::node_element) items.push_back(item);
        ASSERT_EQ(items.size(), pack.levelFiles.size()) << pack.folder;
        for (size_t i = 0; i < items.size(); ++i) {
            const auto values = Properties(items[i]);
            EXPECT_EQ(values.count("name"), 0u) << "the pack sets a level's name";
            EXPECT_EQ(values.at("picture"), source.levels[i].name) << pack.folder << " item " << i;
            // The grid names its level file, so a missing one is found by name.
            EXPECT_EQ(values.at("file"), pack.levelFiles[i]) << pack.folder << " item " << i;
            // Every control the level list looks up is in the item, the three stars in a row.
            std::set<long long> ids;
            // The walk collects every ID attribute in the item's GUI subtree at any depth. It is a
            // std::function so the lambda can call itself.
            std::function<void(const pugi::xml_node&)> walk = [&](const pugi::xml_node& n) {
                for (const pugi::xml_node& c : n.children()) {
                    if (c.attribute("ID")) ids.insert(c.attribute("ID").as_llong());
                    walk(c);
                }
            };
            walk(items[i].child("GUI"));
            for (const char* key : {"gui_open", "gui_close", "gui_active", "gui_number"})
                EXPECT_EQ(ids.count(std::stoll(values.at(key))), 1u) << key;
            const long long star = std::stoll(values.at("gui_star"));
            // The three star IDs are consecutive. For example, gui_star 500 needs the IDs 500, 501
            // and 502.
            for (int k = 0; k < 3; ++k) EXPECT_EQ(ids.count(star + k), 1u) << "star " << k;
        }
    }
}

TEST_F(LevelContent, PacksOpenByRisingStarsAndOneIsSoldForMoney) {
    int levelsBefore = 0, priced = 0;
    unsigned previous = 0;
    for (const BuiltPack* p : OfKind(0)) {
        pugi::xml_document card;
        ASSERT_TRUE(card.load_file((resources / p->folder / "main" / Rules::kPackItemFile).c_str())) << p->folder;
        const auto values = Properties(card.document_element());
        EXPECT_EQ(values.count("name"), 0u) << p->folder << ": the folder is the pack's name";
        const unsigned condition = static_cast<unsigned>(std::stoul(values.at("condition_to_pass")));
        // levelsBefore is 0 only for the first ordinary pack, since the size test requires at
        // least 10 files per pack.
        if (levelsBefore == 0) {
            EXPECT_EQ(condition, 0u) << "the first pack is open from the start";
        } else {
            EXPECT_GT(condition, previous) << p->folder;
            // About two stars a level of the packs before it: reachable, and not given away.
            EXPECT_LE(condition, 2u * static_cast<unsigned>(levelsBefore)) << p->folder;
            // The bounds are 1.5 to 2 stars per earlier level. For example, after 10 + 11 = 21
            // levels, the condition must lie in [31, 42], since 3 * 21 / 2 truncates to 31. It
            // must also exceed the previous pack's condition.
            EXPECT_GE(condition, 3u * static_cast<unsigned>(levelsBefore) / 2) << p->folder;
        }
        previous = condition;
        levelsBefore += static_cast<int>(p->levelFiles.size());
        // A locked pack must have a positive price and an inapp name starting "pack". That name
        // must appear as an item in the source catalogue's purchases file.
        if (values.at("is_lock") == "true") {
            ++priced;
            EXPECT_GT(std::stoi(values.at("price")), 0) << p->folder;
            EXPECT_EQ(values.at("inapp").rfind("pack", 0), 0u) << p->folder << ": its product name";
            // The purchase file sells it under that name.
            pugi::xml_document purchases;
            ASSERT_TRUE(purchases.load_file((kContent / Rules::kCatalogueSource / Rules::kPurchasesFile).c_str()));
            EXPECT_TRUE(
                purchases.document_element().find_child_by_attribute("item", "name", values.at("inapp").c_str()))
                << p->folder << ": no product " << values.at("inapp");
        } else {
            EXPECT_EQ(values.at("price"), "0") << p->folder;
        }
    }
    // Exactly one ordinary pack is sold for money.
    EXPECT_EQ(priced, 1);
    // Tutorial packs must be unlocked and have a condition of 0.
    for (const BuiltPack* p : OfKind(1)) {
        pugi::xml_document card;
        ASSERT_TRUE(card.load_file((resources / p->folder / "main" / Rules::kPackItemFile).c_str()));
        const auto values = Properties(card.document_element());
        EXPECT_EQ(values.at("is_lock"), "false");
        EXPECT_EQ(values.at("condition_to_pass"), "0");
    }
}

TEST_F(LevelContent, EveryKeyTextureAndFileNamedResolves) {
    int named = 0;
    // Each reference found bumps named. The key, resolved through PathOfKey, must be a regular
    // file, not a folder.
    const auto expectFile = [&](const std::string& key, const std::string& where) {
        ++named;
        EXPECT_TRUE(fs::is_regular_file(PathOfKey(key))) << where << " names \"" << key << "\"";
    };
    // The walk checks the TEXTURE, FONT and FONT_TEXTURE attributes and the text of FILE elements
    // at any depth. where names the file being walked in the failure message.
    std::function<void(const pugi::xml_node&, const std::string&)> walk = [&](const pugi::xml_node& node,
                                                                              const std::string& where) {
        for (const pugi::xml_node& c : node.children()) {
            // Non-element children, such as text or comments, have no attributes worth checking
            // and are skipped.
            if (c.type() != pugi::node_element) continue;
            for (const char* a : {"TEXTURE", "FONT", "FONT_TEXTURE"})
                if (c.attribute(a)) expectFile(c.attribute(a).value(), where);
            if (std::string(c.name()) == "FILE") expectFile(c.child_value(), where);
            walk(c, where);
        }
    };
    for (const BuiltPack& pack : built) {
        for (const std::string& file : pack.levelFiles) {
            pugi::xml_document document;
            ASSERT_TRUE(document.load_file((resources / pack.folder / file).c_str()));
            walk(document, pack.folder + "/" + file);
        }
        for (const std::string_view file : {Rules::kPackItemFile, Rules::kPackPagesFile}) {
            pugi::xml_document document;
            ASSERT_TRUE(document.load_file((resources / pack.folder / "main" / file).c_str()));
            walk(document, pack.folder + "/main/" + std::string(file));
        }
        // The tutorial folder is optional. When it exists, every regular file below it, at any
        // depth, must parse as XML.
        if (fs::is_directory(resources / pack.folder / "tutorial"))
            for (const fs::directory_entry& e :
                 fs::recursive_directory_iterator(resources / pack.folder / "tutorial")) {
                if (!e.is_regular_file()) continue;
                pugi::xml_document document;
                ASSERT_TRUE(document.load_file(e.path().c_str())) << e.path();
                walk(document, e.path().string());
            }
        pugi::xml_document card;
        ASSERT_TRUE(card.load_file((resources / pack.folder / "main" / Rules::kPackItemFile).c_str()));
        const auto values = Properties(card.document_element());
        // The card's background key must also resolve, and its title must be a key of the source
        // string table.
        expectFile(values.at("background"), pack.folder + " background");
        EXPECT_EQ(texts.count(values.at("title")), 1u) << pack.folder << ": title key " << values.at("title");
    }
    // named must be above 0, so the test cannot pass by finding no references at all.
    EXPECT_GT(named, 0);
}

// Widths of text in a built font, as its labels lay text out (advances and kerning, no wrapping).
struct StepFont {
    // The fields are filled from the description's common lineHeight, each char's xadvance by id,
    // and each kerning's amount by character pair.
    int lineHeight = 0;
    std::map<uint32_t, int> advance;
    std::map<std::pair<uint32_t, uint32_t>, int> kerning;
    explicit StepFont(const fs::path& description) {
        pugi::xml_document d;
        EXPECT_TRUE(d.load_file(description.c_str())) << description;
        const pugi::xml_node font = d.child("font");
        lineHeight = font.child("common").attribute("lineHeight").as_int();
        for (const pugi::xml_node& c : font.child("chars").children("char"))
            advance[c.attribute("id").as_uint()] = c.attribute("xadvance").as_int();
        for (const pugi::xml_node& k : font.child("kernings").children("kerning"))
            kerning[{k.attribute("first").as_uint(), k.attribute("second").as_uint()}] = k.attribute("amount").as_int();
    }
    // The widest line and the height of all lines; the text is ASCII.
    std::pair<int, int> Measure(const std::string& text) const {
        int widest = 0, width = 0, lines = 1;
        uint32_t previous = 0;
        for (const char ch : text) {
            // Going through unsigned char keeps bytes of 128 and above from sign-extending into
            // huge code points.
            const auto c = static_cast<uint32_t>(static_cast<unsigned char>(ch));
            if (c == '\n') {
                widest = std::max(widest, width);
                width = 0, previous = 0, ++lines;
                continue;
            }
            const auto a = advance.find(c);
            const auto k = kerning.find({previous, c});
            width += (a == advance.end() ? 0 : a->second) + (k == kerning.end() ? 0 : k->second);
            previous = c;
        }
        return {std::max(widest, width), lines * lineHeight};
    }
};

// A cover is a picture of its own: laid over the cover at the scale a cover gives a picture of its
// size (centred below the band, 10 pixels in), no level's picture, of any pack, lines up with the
// cover's ink. The ink of a cell is how far its pixels lie from the paper towards the ink, on
// average; a cover shows a picture when the cells' ink follows the picture's cells (their
// correlation reaches kShowsAt), blurred or faint as its ink may be. Covers differ from each other.
TEST_F(LevelContent, NoCoverShowsTheSolutionOfALevel) {
    constexpr double kShowsAt = 0.7;
    const Theme::PackCardTheme& t = Theme::kPackCard;
    // These are the Rec. 709 luminance weights. Paper and ink are reduced to one luminance each,
    // and every pixel is measured between the two.
    const auto luminance = [](double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; };
    const double paper = luminance(t.coverPaper.r, t.coverPaper.g, t.coverPaper.b);
    const double ink = luminance(t.coverInk.r, t.coverInk.g, t.coverInk.b);
    // coverOf is keyed by the whole encoded file. A second pack with a byte-identical cover fails
    // the emplace and names the first pack.
    std::map<std::string, std::string> coverOf;  // bytes -> pack
    int compared = 0;
    for (const CB::PackSource& pack : *sources) {
        const std::string bytes = ReadText(resources / pack.folder / "image" / Rules::kPackCoverFile);
        const auto same = coverOf.emplace(bytes, pack.folder);
        EXPECT_TRUE(same.second) << pack.folder << " has the cover of " << same.first->second;
        QRV::Platform::DecodedImage cover;
        ASSERT_TRUE(QRV::Platform::DecodeImage(bytes.data(), bytes.size(), cover)) << pack.folder;
        ASSERT_EQ(cover.width, static_cast<uint32_t>(t.coverWidth));
        ASSERT_EQ(cover.height, static_cast<uint32_t>(t.coverHeight));
        std::vector<double> inked(static_cast<size_t>(cover.width) * cover.height);
        for (size_t i = 0; i < inked.size(); ++i) {
            const uint8_t* p = &cover.pixels[i * 4];
            // The pixels are read as four bytes each, and the first three are weighed. A pixel at
            // paper luminance scores 0 and one at ink scores 1, clamped between. For example,
            // paper 240, ink 40 and a pixel at 140 give (240 - 140) / 200 = 0.5.
            inked[i] = std::clamp((paper - luminance(p[0], p[1], p[2])) / (paper - ink), 0.0, 1.0);
        }
        // Every level of every pack is laid over this cover, the pack's own levels included.
        for (const CB::PackSource& other : *sources)
            for (const CB::LevelSource& level : other.levels) {
                const int cols = level.picture.cols, rows = level.picture.rows;
                // The cell is the largest whole pixel size that fits the columns into the width
                // less 20, and the rows into the height below the band less 20. For example, a 300
                // x 300 cover with a 60 band and a 10 x 10 picture gives min(28, 22) = 22. That
                // leaves x0 = 40 and y0 = 70.
                const double cell =
                    std::floor(std::min((t.coverWidth - 20.0) / cols, (t.coverHeight - t.coverBand - 20.0) / rows));
                const double x0 = std::round((t.coverWidth - cell * cols) / 2);
                const double y0 = std::round(t.coverBand + (t.coverHeight - t.coverBand - cell * rows) / 2);
                std::vector<double> cellInk;
                for (int row = 0; row < rows; ++row)
                    for (int col = 0; col < cols; ++col) {
                        double sum = 0;
                        int count = 0;
                        // A cell covers the pixels from the truncated start of its span up to the
                        // truncated start of the next. count is the number of pixels averaged.
                        for (int y = static_cast<int>(y0 + row * cell); y < static_cast<int>(y0 + (row + 1) * cell);
                             ++y)
                            for (int x = static_cast<int>(x0 + col * cell); x < static_cast<int>(x0 + (col + 1) * cell);
                                 ++x, ++count)
                                sum += inked[static_cast<size_t>(y) * cover.width + static_cast<size_t>(x)];
                        cellInk.push_back(sum / count);
                    }
                // The correlation of the cells' ink with the picture's cells.
                const size_t n = cellInk.size();
                double meanInk = 0, meanFilled = 0;
                for (size_t i = 0; i < n; ++i)
                    meanInk += cellInk[i] / n, meanFilled += level.picture.filled[i] / double(n);
                double covariance = 0, varianceInk = 0, varianceFilled = 0;
                for (size_t i = 0; i < n; ++i) {
                    const double a = cellInk[i] - meanInk, b = level.picture.filled[i] - meanFilled;
                    covariance += a * b, varianceInk += a * a, varianceFilled += b * b;
                }
                if (varianceFilled == 0) continue;  // an empty or full picture has no shape to show
                ++compared;
                // This is Pearson's correlation. A cover of flat ink over the picture has no
                // variance and counts as correlation 0, so it shows nothing.
                const double correlation = varianceInk == 0 ? 0 : covariance / std::sqrt(varianceInk * varianceFilled);
                EXPECT_LT(correlation, kShowsAt)
                    << pack.folder << ": the cover shows " << other.folder << " " << level.name;
            }
    }
    // This floor proves the comparisons actually ran over many cover and level pairs, not just a
    // few skipped ones.
    EXPECT_GT(compared, 8 * 60);
}

// The help names exactly the packs that can be bought, and each of them shows its price.
TEST_F(LevelContent, TheHelpNamesThePacksThatCanBeBought) {
    const std::string help = texts.at("help_gameplay_packs");
    int sold = 0;
    for (const CB::PackSource& pack : *sources) {
        // Only ordinary packs that start locked behind stars are weighed. Tutorials and packs open
        // from the start are skipped.
        if (pack.kind != 0 || pack.properties.conditionToPass == 0) continue;
        const std::string title = texts.at(pack.properties.title);
        const bool named = help.find(title) != std::string::npos;
        // The help must name the pack's title exactly when the pack has a price. A free but
        // star-locked pack must not be named.
        EXPECT_EQ(named, pack.properties.price > 0) << pack.folder << " \"" << title << "\": " << help;
        sold += pack.properties.price > 0 ? 1 : 0;
    }
    EXPECT_GE(sold, 1);
}

// A lesson step shows the player what it waits for: a step that waits for cells drags over and
// lights exactly those cells.
TEST_F(LevelContent, EveryLessonStepDemonstratesTheCellsItWaitsFor) {
    int checked = 0;
    for (const CB::PackSource& pack : *sources)
        for (const CB::TutorialStep& step : pack.steps) {
            if (step.cells.empty()) continue;
            // waits copies only the cells. CellsOfStep also reads a step's start commands, as the
            // last LevelSources test shows, so this copy yields just the cells the step waits for.
            CB::TutorialStep waits;
            waits.cells = step.cells;
            std::vector<std::pair<int, int>> waited = CB::CellsOfStep(waits);
            std::sort(waited.begin(), waited.end());
            const CB::DemonstratedCells shown = CB::CellsDemonstrated(step);
            // A step must drag over its cells, pulse them, or both. Each list shown is compared
            // with the sorted waited list, so it must come in that order too.
            EXPECT_FALSE(shown.dragged.empty() && shown.pulsed.empty()) << pack.folder << " line " << step.line;
            if (!shown.dragged.empty()) {
                EXPECT_EQ(shown.dragged, waited) << pack.folder << " line " << step.line;
            }
            if (!shown.pulsed.empty()) {
                EXPECT_EQ(shown.pulsed, waited) << pack.folder << " line " << step.line;
            }
            ++checked;
        }
    EXPECT_GE(checked, 4);
}

TEST_F(LevelContent, EveryTutorialLevelIsLedByStepWindowsWithUniqueNames) {
    std::set<std::string> names;
    // Every step's text is measured in the built body18 font. The panel size comes from the
    // tutorial step theme.
    const StepFont body(resources / "data/share/font/body18.xml");
    const Theme::TutorialStepTheme& t = Theme::kTutorialStep;
    int steps = 0;
    for (const BuiltPack* pack : OfKind(1)) {
        const CB::PackSource& source = SourceOf(pack->folder);
        for (size_t level = 0; level < pack->levelFiles.size(); ++level) {
            const std::string base = pack->levelFiles[level].substr(0, pack->levelFiles[level].find('.'));
            const fs::path folder = resources / pack->folder / "tutorial" / base;
            // Each tutorial level's steps live in a folder named after the level file's base, the
            // part before the first ".".
            ASSERT_TRUE(fs::is_directory(folder)) << folder << ": a tutorial level without steps";
            std::vector<std::string> files;
            for (const fs::directory_entry& e : fs::directory_iterator(folder))
                files.push_back(e.path().filename().string());
            std::sort(files.begin(), files.end());
            ASSERT_FALSE(files.empty()) << folder;
            std::string previousName;
            for (size_t i = 0; i < files.size(); ++i) {
                const std::string where = (folder / files[i]).string();
                // No "_": every step belongs to every variant.
                EXPECT_EQ(files[i], CB::StepFileName(static_cast<int>(i) + 1)) << where;
                pugi::xml_document document;
                ASSERT_TRUE(document.load_file((folder / files[i]).c_str())) << where;
                const pugi::xml_node window = document.document_element();
                EXPECT_STREQ(window.attribute("_type").value(), "TWindow_TutorialStep") << where;
                const std::string name = window.attribute("_name").value();
                EXPECT_EQ(name.find('.'), std::string::npos) << where;
                // names spans every tutorial pack and level, so window names must be unique across
                // the whole build.
                EXPECT_TRUE(names.insert(name).second) << where << ": a second window named " << name;
                // previousName starts empty, which sorts before any non-empty name. An empty name
                // fails here, since "" is not less than "".
                EXPECT_LT(previousName, name) << where << ": steps run in the order of their names";
                previousName = name;

                // Every cell the script names lies on the level's board.
                const int size = source.levels[level].picture.cols;
                std::vector<std::string> tokens;
                if (const pugi::xml_attribute cells = window.child("finish").child("elements").attribute("value"))
                    tokens.push_back(cells.value());
                for (const char* list : {"messages_start", "messages_end"})
                    for (const pugi::xml_node& m : window.child(list).children()) {
                        const std::string command = m.attribute("value").value();
                        EXPECT_EQ(command.rfind("gameplay::", 0), 0u) << where << ": " << command;
                        // A command is split at each "::". For example,
                        // "gameplay::process::fill::2 3::2 4::1::0" yields gameplay, process,
                        // fill, "2 3", "2 4", "1" and "0". When no "::" is left, the rest is taken
                        // and the loop stops.
                        for (size_t at = 0; at <= command.size();) {
                            const size_t cut = command.find("::", at);
                            tokens.push_back(
                                command.substr(at, cut == std::string::npos ? std::string::npos : cut - at));
                            if (cut == std::string::npos) break;
                            at = cut + 2;
                        }
                    }
                for (const std::string& token : tokens) {
                    std::vector<std::pair<int, int>> cells;
                    CB::TutorialStep probe;
                    probe.cells = token;
                    // Only tokens with a blank that hold nothing but digits, blanks, '|' and '-'
                    // are read as cells. "1" and "process" are skipped. Because '-' passes, a
                    // negative cell still reaches the bounds check below and fails it.
                    if (token.find(' ') == std::string::npos ||
                        token.find_first_not_of("0123456789 |-") != std::string::npos)
                        continue;
                    for (const auto& [col, row] : CB::CellsOfStep(probe)) {
                        EXPECT_TRUE(col >= 0 && row >= 0 && col < size && row < size)
                            << where << ": cell " << col << " " << row;
                    }
                }

                // The step can be left: by its button, its cells, an action or a timed next step; the
                // button is in its GUI.
                std::map<std::string, std::string> settings;
                for (const pugi::xml_node& p : window.child("settings").children("param"))
                    settings.emplace(p.attribute("key").value(), p.attribute("value").value());
                const bool button = settings.count("button_next") + settings.count("button_start_game") > 0;
                // A step counts as timed when a start message is exactly
                // gameplay::tutorial::next_step.
                const bool timed = static_cast<bool>(
                    window.child("messages_start").find_child_by_attribute("value", "gameplay::tutorial::next_step"));
                EXPECT_TRUE(button || timed || window.child("finish").child("elements") ||
                            window.child("finish").child("action"))
                    << where;
                std::set<long long> ids;
                std::function<void(const pugi::xml_node&)> walk = [&](const pugi::xml_node& n) {
                    for (const pugi::xml_node& c : n.children()) {
                        if (c.attribute("ID")) ids.insert(c.attribute("ID").as_llong());
                        walk(c);
                    }
                };
                walk(window.child("GUI"));
                // Any button or error id the settings name must be an ID inside the step's GUI.
                for (const char* key : {"button_next", "button_start_game", "error_id"})
                    if (settings.count(key)) {
                        EXPECT_EQ(ids.count(std::stoll(settings.at(key))), 1u) << where << ": " << key;
                    }
                // Every step must set error_time exactly once.
                EXPECT_EQ(settings.count("error_time"), 1u) << where;

                // The text is a key of the string table and fits the panel inside its shadow.
                const pugi::xml_node text =
                    window.child("GUI").first_child().child("CONTEXT").find_child_by_attribute("ID", "102");
                ASSERT_TRUE(text) << where;
                ASSERT_EQ(texts.count(text.attribute("TEXT").value()), 1u)
                    << where << ": " << text.attribute("TEXT").value();
                const auto [w, h] = body.Measure(texts.at(text.attribute("TEXT").value()));
                // The measured text must fit the panel less fixed margins: 48 across and 140 down.
                EXPECT_LE(w, t.width - 48) << where;
                EXPECT_LE(h, t.height - 140) << where;
                ++steps;
            }
        }
    }
    EXPECT_GT(steps, 0);
}

// The builder's own rules, on sources made for the purpose.
class LevelSources : public ::testing::Test {
protected:
    // Each test gets a fresh folder, so the sources one case writes never reach another.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorvel_level_sources_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const fs::path& relative, const std::string& text) {
        fs::create_directories((dir / relative).parent_path());
        // The temporary ofstream flushes and closes at the end of this statement, before anything
        // reads the file.
        std::ofstream(dir / relative, std::ios::binary) << text;
    }
    // Writes a pack with the given properties and one valid 5 x 5 level, 01-diamond.txt, which the
    // cases below build on.
    void WritePack(const std::string& folder, const std::string& properties = kProperties) {
        Write(folder + "/pack.txt", properties);
        Write(folder + "/01-diamond.txt", "..#..\n.###.\n#####\n.###.\n..#..\n");
    }
    // Returns the message of the LevelSourceError that ReadPackSources throws, or an empty string
    // when the sources read cleanly.
    std::string Faults() {
        try {
            CB::ReadPackSources(dir);
        } catch (const CB::LevelSourceError& e) {
            return e.what();
        }
        return "";
    }
    // The properties of a free, open pack that passes every check.
    static inline const std::string kProperties =
        "# a pack\ntitle = pack_title_pack01\ntheme = home\ncondition_to_pass = 0\nis_lock = false\nprice = 0\ninapp "
        "=\n";
    fs::path dir;
};

TEST_F(LevelSources, AGoodPackReads) {
    WritePack("pack01");
    WritePack("tutorial01");
    const std::vector<CB::PackSource> packs = CB::ReadPackSources(dir);
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].folder, "pack01");
    EXPECT_EQ(packs[0].kind, 0);
    // pack01 sorts before tutorial01, so packs[0] is the ordinary pack and packs[1] the tutorial.
    EXPECT_EQ(packs[1].kind, 1);
    ASSERT_EQ(packs[0].levels.size(), 1u);
    EXPECT_EQ(packs[0].levels[0].name, "diamond");
    // The pack's size is the diamond's side, 5.
    EXPECT_EQ(packs[0].Size(), 5);
}

TEST_F(LevelSources, NamingRulesStopTheBuild) {
    struct Case {
        std::string file, text, fault;
    };
    const Case cases[] = {
        {"tutorial_1/01-a.txt", "#\n", "a pack folder is"},
        {"packages/01-a.txt", "#\n", "a pack folder is"},
        {"pack.01/01-a.txt", "#\n", "a pack folder is"},
        {"pack03/pack.txt", kProperties, "without gaps"},
        {"pack01/02_b.txt", "#\n", "NN-name.txt"},
        {"pack01/02-Cat.txt", "#\n", "NN-name.txt"},
        {"pack01/03-gap.txt", "..#..\n.###.\n#####\n.###.\n..#..\n", "without gaps or repeats"},
        {"pack01/notes.md", "", "NN-name.txt"},
        {"stray.txt", "", "only pack folders"},
    };
    // Each case starts from a clean folder holding only the good pack01, then adds one bad file.
    // Its fault message must contain the expected text.
    for (const Case& c : cases) {
        fs::remove_all(dir);
        WritePack("pack01");
        Write(c.file, c.text);
        EXPECT_NE(Faults().find(c.fault), std::string::npos) << c.file << "\n" << Faults();
    }
}

TEST_F(LevelSources, PicturesMustHaveABoardSizeAndSolveByLineLogic) {
    struct Case {
        std::string text, fault;
    };
    const Case cases[] = {
        {"#.\n.#\n", "not a board size"},
        {"#####\n#####\n", "not a board size"},
        {"#####\n####\n#####\n#####\n#####\n", "row 2 is 4 cells wide"},
        {"#####\n##x##\n#####\n#####\n#####\n", "only '#'"},
        {".....\n.....\n.....\n.....\n.....\n", "never be completed"},
        {"", "empty picture"},
        // The two dots at the bottom could swap: undecided cells shown as '?'.
        {".....\n.#.#.\n.....\n#...#\n.###.\n", "8 cells undecided"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        WritePack("pack01");
        Write("pack01/02-other.txt", c.text);
        const std::string faults = Faults();
        EXPECT_NE(faults.find(c.fault), std::string::npos) << c.text << "\n" << faults;
    }
    fs::remove_all(dir);
    WritePack("pack01");
    Write("pack01/02-swap.txt", ".....\n.#.#.\n.....\n#...#\n.###.\n");
    // The drawing is indented four spaces. The middle columns of the two rows shown are undecided.
    EXPECT_NE(Faults().find("    ??.??\n    ??#??"), std::string::npos) << Faults();
}

TEST_F(LevelSources, PackPropertiesAreCheckedAndNeverNameThePack) {
    struct Case {
        std::string text, fault;
    };
    const Case cases[] = {
        {"title = t\ntheme = home\ncondition_to_pass = 0\nis_lock = false\nprice = 0\ninapp =\nname = x\n",
         "must not set it"},
        {"title = t\ntheme = home\ncondition_to_pass = 0\nis_lock = false\nprice = 0\n", "missing \"inapp\""},
        {"title = t\ntheme = home\ncondition_to_pass = -1\nis_lock = false\nprice = 0\ninapp =\n", "condition_to_pass"},
        {"title = t\ntheme = home\ncondition_to_pass = 0\nis_lock = yes\nprice = 0\ninapp =\n",
         "is_lock: true or false"},
        {"title = t\ntheme = home\ncondition_to_pass = 0\nis_lock = true\nprice = 0\ninapp =\n", "needs a price"},
        {"title = t\ntheme = home\ncondition_to_pass = 0\nis_lock = false\nprice = 5\ninapp =\n", "never asked"},
        {"title = t\ntheme = space\ncondition_to_pass = 0\nis_lock = false\nprice = 0\ninapp =\n", "not a pack theme"},
        {"title = t\ntheme = home\ncondition_to_pass = 0\nis_lock = false\nprice = 0\ninapp = life_refill\n", "inapp"},
        {"title = two words\ntheme = home\ncondition_to_pass = 0\nis_lock = false\nprice = 0\ninapp =\n", "title"},
        {"title = t\ntitle = u\ntheme = home\ncondition_to_pass = 0\nis_lock = false\nprice = 0\ninapp =\n", "twice"},
        {"title t\n", "not \"key = value\""},
        {"colour = red\n", "unknown key"},
        // A cover shows a motif of the pack's own theme.
        {"title = t\ntheme = home\ncondition_to_pass = 0\nis_lock = false\nprice = 0\ninapp =\ncover = paw_prints\n",
         "line 7: cover: \"paw_prints\" is not a motif of the theme \"home\""},
        {"title = t\ntheme = home\ncondition_to_pass = 0\nis_lock = false\nprice = 0\ninapp =\ncover = 3\n",
         "line 7: cover: \"3\" is not a motif"},
        {"title = t\ntheme = home\ncondition_to_pass = 0\nis_lock = false\nprice = 0\ninapp =\ncover =\n",
         "line 7: cover: \"\" is not a motif"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults;
        // ParsePackProperties gathers faults into the vector instead of throwing, so each case
        // collects every fault its text raises.
        CB::ParsePackProperties(c.text, faults);
        std::string all;
        for (const std::string& f : faults) all += f + "\n";
        EXPECT_NE(all.find(c.fault), std::string::npos) << c.text << "\n" << all;
    }
    // This vector is shared by the calls below and never cleared. The final check therefore covers
    // the default covers and the magnifier cover together.
    std::vector<std::string> faults;
    const CB::PackProperties p = CB::ParsePackProperties(
        "title = pack_title_pack06\ntheme = sky\ncondition_to_pass = 100\nis_lock = true\nprice = 500\ninapp = "
        "pack06\ncover = birds_and_clouds\n",
        faults);
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(p.conditionToPass, 100u);
    EXPECT_TRUE(p.isLock);
    EXPECT_EQ(p.price, 500);
    EXPECT_EQ(p.inapp, "pack06");
    EXPECT_EQ(p.cover, "birds_and_clouds");
    // Without a cover, the theme's first motif; the tutorials' theme has a second.
    for (const auto& [theme, motif] :
         std::map<std::string, std::string>{{"home", "books"}, {"first_steps", "footprints"}}) {
        const CB::PackProperties plain = CB::ParsePackProperties(
            "title = t\ntheme = " + theme + "\ncondition_to_pass = 0\nis_lock = false\nprice = 0\ninapp =\n", faults);
        EXPECT_EQ(plain.cover, motif);
    }
    CB::ParsePackProperties(
        "title = t\ntheme = first_steps\ncondition_to_pass = 0\nis_lock = false\nprice = 0\ninapp =\ncover = "
        "magnifier\n",
        faults);
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(LevelSources, TutorialStepsAreCheckedAndStayOnTheirBoards) {
    struct Case {
        std::string text, fault;
    };
    const Case cases[] = {
        {"[01 01]\ntext = t\n", "nothing ends this step"},
        {"[01 01]\nbutton = next\n", "without text"},
        {"[01 02]\ntext = t\nbutton = next\n", "steps run 01, 02"},
        {"[1 1]\n", "[NN SS]"},
        {"text = t\n", "before the first"},
        {"[01 01]\ntext = t\naction = use_undo\n", "not one a step waits for"},
        {"[01 01]\ntext = t\nbutton = back\n", "next or start_game"},
        {"[01 01]\ntext = t\ncells = 0 1|2\n", "cells:"},
        {"[01 01]\ntext = t\nbutton = next\nstart = soon gameplay::pause\n", "start:"},
        {"[01 01]\ntext = t\nbutton = next\nend = 0 process::undo\n", "end:"},
        {"[01 01]\ntext = t\nbutton = next\ncolour = red\n", "unknown key"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults;
        // Like the properties, the step parser gathers faults rather than throwing.
        CB::ParseTutorialSteps(c.text, faults);
        std::string all;
        for (const std::string& f : faults) all += f + "\n";
        EXPECT_NE(all.find(c.fault), std::string::npos) << c.text << "\n" << all;
    }
    std::vector<std::string> faults;
    const std::vector<CB::TutorialStep> steps = CB::ParseTutorialSteps(
        "# a step\n[01 01]\ntext = k\ncells = 2 4|2 3\nstart = 0.5 gameplay::process::fill::2 3::2 4::1::0\n"
        "action = buy::life\nstack = true\n[02 01]\ntext = k\nbutton = start_game\n",
        faults);
    EXPECT_TRUE(faults.empty());
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_FLOAT_EQ(steps[0].start.at(0).delay, 0.5f);
    EXPECT_EQ(steps[0].start.at(0).command, "gameplay::process::fill::2 3::2 4::1::0");
    EXPECT_TRUE(steps[0].stack);
    // The cells come from the cells line first (2 4, then 2 3), followed by the cells of the start
    // command (2 3, then 2 4). Repeats are kept.
    EXPECT_EQ(CB::CellsOfStep(steps[0]), (std::vector<std::pair<int, int>>{{2, 4}, {2, 3}, {2, 3}, {2, 4}}));
    // The window name joins the folder, the two-digit level and the two-digit step.
    EXPECT_EQ(CB::StepWindowName("tutorial01", 2, 1), "tutorial01-level02-step01");

    // A cell off the level's board stops the build.
    WritePack("tutorial01");
    Write("tutorial01/steps.txt", "[01 01]\ntext = k\ncells = 5 0\n");
    EXPECT_NE(Faults().find("the cell 5 0 is off the 5 x 5 board"), std::string::npos) << Faults();
    // Rewriting steps.txt to name level 02 fails, because the pack has only one picture.
    Write("tutorial01/steps.txt", "[02 01]\ntext = k\nbutton = next\n");
    EXPECT_NE(Faults().find("no picture 2"), std::string::npos) << Faults();
    // Ordinary packs have no steps.
    WritePack("pack01");
    Write("pack01/steps.txt", "");
    EXPECT_NE(Faults().find("pack01/steps.txt: a picture is"), std::string::npos) << Faults();
}

TEST_F(LevelSources, ALevelFileReadsBackAsWritten) {
    // One picture cell on a 20 x 20 board: the geometry's bonuses are cut to it.
    CB::LinePicture picture{20, 20, std::vector<bool>(400, false)};
    // Row-major: row 3 of a 20-wide board starts at index 60, so column 7 is index 67. It is the
    // only picture cell, which the check below expects.
    picture.filled[20 * 3 + 7] = true;  // column 7, row 3
    const Theme::BoardGeometry& board = *CB::BoardFor(20);
    ASSERT_GT(board.bonuses, 1);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(CB::LevelFileXml(picture, board).c_str()));
    gcLevelFile level;
    ASSERT_TRUE(gcReadLevelFile(document, level));
    // The geometry allows more than one bonus, but the written file gives 1, the number of picture
    // cells.
    EXPECT_EQ(level.settings.bonuses, 1);
    EXPECT_EQ(level.settings.cols, 20);
    EXPECT_EQ(level.settings.cellWidth, board.cell);
    EXPECT_EQ(level.settings.shiftX, board.shift);
    EXPECT_FLOAT_EQ(level.settings.positionX, board.x);
    ASSERT_EQ(level.cellTypes.size(), 400u);
    for (size_t i = 0; i < level.cellTypes.size(); ++i)
        EXPECT_EQ(level.cellTypes[i], i == 67 ? kLevelCellPicture : kLevelCellEmpty) << i;
    EXPECT_STREQ(level.settings.blockSprite.child_value("FILE"), "data/share/board block_26.png");
}

TEST_F(LevelSources, TheFinishedRunFolderHoldsNoStrayPackFolderOrFile) {
    WritePack("pack01");
    const std::vector<CB::PackSource> packs = CB::ReadPackSources(dir);
    const fs::path resources = dir / "run";
    Write("run/pack01/level01.xml", "<level/>");
    Write("run/data/share/x.txt", "");
    // A run folder holding only pack01's level file and unrelated data passes.
    EXPECT_TRUE(CB::CheckPackFolders(resources, packs).empty());
    Write("run/packages/readme.txt", "");
    Write("run/tutorial_extra/level01.xml", "");
    Write("run/pack01/notes.txt", "");
    const std::vector<std::string> faults = CB::CheckPackFolders(resources, packs);
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    // Three stray entries yield four faults, so at least one of them is reported twice. The
    // messages checked cover the packages folder, the "_" in a tutorial folder name and the extra
    // file in pack01.
    EXPECT_EQ(faults.size(), 4u) << all;
    EXPECT_NE(all.find("packages: the game scans"), std::string::npos) << all;
    EXPECT_NE(all.find("without \"_\""), std::string::npos) << all;
    EXPECT_NE(all.find("level files only"), std::string::npos) << all;
}

}  // namespace
