/*
 * Tests JCPacks, which scans a Resources tree for pack and tutorial folders and turns each into a
 * JCPack of JCLevel entries. PacksScanTest writes folders through ResourceTreeTest's Put and then
 * calls Scan with a description file name; each pack's level files are paired with the items of
 * its pages.xml grid, and its folders stay registered with the manager until Unload. Progress
 * moves between the packs and a JCPlayer through StorePlayerProgress and ApplyPlayerProgress.
 * Death tests check that a missing description, grid or named level file ends the process with
 * kLoadErrorExitCode.
 */
#include "game/data/packs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/load_error.h"
#include "game/data/player.h"
#include "tests/engine/resources/resource_test_support.h"

namespace {

using QRV::TestSupport::ResourceTreeTest;

// Pack folders written into a temporary Resources tree, scanned by the packs under test.
class PacksScanTest : public ResourceTreeTest {
protected:
    // A pack folder with these plain files (written in reverse, so the listing must sort them),
    // a grid of `items` level items and a description with the extra "param" lines.
    void PutPack(const std::string& folder, const std::vector<std::string>& files, int items,
                 const std::string& params = "") {
        // Files are written last to first, so only a sorted listing gives the expected level
        // order.
        for (auto it = files.rbegin(); it != files.rend(); ++it) Put(folder + "/" + *it, "<level/>");
        // The params text is spliced raw inside the description's property element.
        Put(folder + "/main/pack_item.xml", "<pack size=\"10 10\"><property>" + params + "</property></pack>");
        // One level item per requested slot; callers that pass 0 items overwrite pages.xml with
        // their own grid.
        std::string grid = "<pages cols=\"4\" rows=\"3\">";
        for (int i = 0; i < items; ++i) grid += "<level size=\"5 5\"/>";
        Put(folder + "/main/pages.xml", grid + "</pages>");
        Put(folder + "/image/cover.png", "png");
    }

    static std::string Text(const JCPagesItem* item, const std::string& key) {
        const JSProperty* value = item->GetProperty(key);
        return value != nullptr ? value->text : "<none>";
    }
    static std::string Names(const JCPacks::PackList& list) {
        std::string names;
        // number is the pack's position among packs of its own kind, counted from 1.
        for (const JCPack* pack : list) names += pack->GetName() + "#" + Text(pack, "number") + " ";
        return names;
    }
    // "name|path|number|is_open" of every level of the pack.
    static std::string Levels(const JCPack& pack) {
        std::string out;
        for (size_t i = 0; i < pack.GetLevelCount(); ++i) {
            const JCLevel* level = pack.LevelAt(i);
            out += Text(level, "name") + "|" + Text(level, "path") + "|" + Text(level, "number") + "|" +
                   Text(level, "is_open") + " ";
        }
        return out;
    }
    static void SetLevel(JCPack* pack, size_t index, int open, int stars, int score, float time) {
        JCLevel* level = pack->LevelAt(index);
        level->properties.SetBool("is_open", static_cast<uint8_t>(open));
        level->properties.SetInt("stars", stars);
        level->properties.SetInt("score", score);
        level->properties.SetFloat("time", time);
    }
    // "open/stars/score/time" of every level of the pack, then the pack's is_open and is_lock.
    static std::string Progress(const JCPack* pack) {
        std::string out;
        for (size_t i = 0; i < pack->GetLevelCount(); ++i) {
            const JCLevel* level = pack->LevelAt(i);
            out += Text(level, "is_open") + "/" + Text(level, "stars") + "/" + Text(level, "score") + "/" +
                   Text(level, "time") + " ";
        }
        return out + "pack " + Text(pack, "is_open") + " lock " + Text(pack, "is_lock");
    }

    // Each test scans into its own JCPacks; the manager it registers folders with comes from
    // ResourceTreeTest.
    JCPacks packs;
};

TEST_F(PacksScanTest, FoldersBecomePacksByPrefixInNameOrderNumberedPerKind) {
    PutPack("tutorial_pack1", {"a.xml"}, 1);
    PutPack("packet", {"a.xml"}, 1);
    PutPack("pack02", {"a.xml"}, 1);
    PutPack("pack01", {"a.xml"}, 1);
    PutPack("tutorial2", {"a.xml"}, 1);
    Put("levels/a.xml", "<level/>");  // no prefix: never read, so its missing files do not matter
    Put("Packages/a.xml", "<level/>");

    EXPECT_TRUE(packs.Scan("pack_item.xml"));
    EXPECT_TRUE(packs.IsLoaded());
    // Names sort bytewise, so pack01, pack02, packet are numbered 1 to 3; tutorials are numbered
    // apart from 1, tutorial2 before tutorial_pack1 since '2' sorts before '_'.
    EXPECT_EQ(Names(packs.GetKindList(kPackOrdinary)), "pack01#1 pack02#2 packet#3 ");
    EXPECT_EQ(Names(packs.GetKindList(kPackTutorial)), "tutorial2#1 tutorial_pack1#2 ");
    EXPECT_EQ(packs.GetKindList(kPackOrdinary)[0]->GetKind(), kPackOrdinary);
    EXPECT_EQ(packs.GetKindList(kPackTutorial)[1]->GetKind(), kPackTutorial);
    // A kind with no packs gives an empty list.
    EXPECT_TRUE(packs.GetKindList(7).empty());
    // Each pack registered its folder and its "main" and "image" folders.
    EXPECT_NE(manager.FindRepository("pack01"), nullptr);
    EXPECT_NE(manager.FindRepository("pack01/main"), nullptr);
    EXPECT_NE(manager.FindRepository("pack01/image"), nullptr);

    // A second scan changes nothing.
    EXPECT_TRUE(packs.Scan("pack_item.xml"));
    // The second scan adds no packs: still three ordinary ones.
    EXPECT_EQ(packs.GetKindList(kPackOrdinary).size(), 3u);

    // Unload returns true only when there was something to unload, so the second call returns
    // false.
    EXPECT_TRUE(packs.Unload());
    EXPECT_FALSE(packs.Unload());
    EXPECT_TRUE(packs.GetKindList(kPackOrdinary).empty());
    // Unloading also drops every repository the scan registered.
    EXPECT_EQ(manager.FindRepository("pack01/main"), nullptr);
    EXPECT_EQ(manager.FindRepository("tutorial2"), nullptr);
}

TEST_F(PacksScanTest, LevelFilesAndGridItemsMatchByPlace) {
    struct Case {
        const char* folder;
        std::vector<std::string> files;
        int items;
        const char* levels;
    };
    // Sorted files pair with grid items by place: surplus items become "empty" levels numbered 0,
    // and tutorial01 keeps only two levels for its two items. A level's name is its file name up
    // to the first dot, so b.v2.xml gives pack02.b; A.xml sorts before b.v2.xml bytewise, and a
    // file without extension is still used. Tutorial levels start open, ordinary ones closed.
    const Case cases[] = {
        {"pack01",
         {"level01.xml", "level02.xml", "level03.xml"},
         5,
         "pack01.level01|pack01 level01.xml|1|0 pack01.level02|pack01 level02.xml|2|0 "
         "pack01.level03|pack01 level03.xml|3|0 empty||0|0 empty||0|0 "},
        {"tutorial01",
         {"level01.xml", "level02.xml", "level03.xml", "notes.txt"},
         2,
         "tutorial01.level01|tutorial01 level01.xml|1|1 tutorial01.level02|tutorial01 level02.xml|2|1 "},
        {"pack02",
         {"b.v2.xml", "A.xml", "noext"},
         3,
         "pack02.A|pack02 A.xml|1|0 pack02.b|pack02 b.v2.xml|2|0 pack02.noext|pack02 noext|3|0 "},
        {"pack03", {}, 2, "empty||0|0 empty||0|0 "},
    };
    for (const Case& c : cases) PutPack(c.folder, c.files, c.items);
    packs.Scan("pack_item.xml");
    for (const Case& c : cases) {
        // Here only folder names starting with 't' are tutorials, which picks the kind to look up.
        const JCPack* pack = packs.FindPack(c.folder, c.folder[0] == 't' ? kPackTutorial : kPackOrdinary);
        ASSERT_NE(pack, nullptr) << c.folder;
        EXPECT_EQ(Levels(*pack), c.levels) << c.folder;
    }
}

TEST_F(PacksScanTest, TheDescriptionCannotRenameThePackAndItsLockIsRemembered) {
    PutPack("pack01", {"level01.xml"}, 1,
            "<param key=\"name\" value=\"renamed\"/><param key=\"is_lock\" value=\"true\"/>"
            "<param key=\"price\" value=\"250\"/><param key=\"condition_to_pass\" value=\"12\"/>");
    packs.Scan("pack_item.xml");
    JCPack* pack = packs.FindPack("pack01", kPackOrdinary);
    ASSERT_NE(pack, nullptr);
    // The described name is ignored: the pack keeps its folder name and cannot be found as
    // "renamed".
    EXPECT_EQ(Text(pack, "name"), "pack01");
    // The described is_lock of "true" comes back as "1".
    EXPECT_EQ(pack->GetDescribedLock(), "1");
    EXPECT_EQ(Text(pack, "price"), "250");
    // inapp was not described yet reads as empty text rather than as a missing property.
    EXPECT_EQ(Text(pack, "inapp"), "");
    EXPECT_EQ(packs.FindPack("renamed", kPackOrdinary), nullptr);
    // Selecting one of its levels by dotted name makes this pack current.
    packs.SelectLevel("pack01.level01");
    EXPECT_EQ(packs.GetCurrentPack(), pack);
}

TEST_F(PacksScanTest, ATutorialLevelKeepsTheKeysOfItsStepFiles) {
    PutPack("tutorial01", {"level01.xml", "level02.xml"}, 2);
    Put("tutorial01/tutorial/level01/step02.xml", "<window/>");
    Put("tutorial01/tutorial/level01/step01_pc.xml", "<window/>");
    packs.Scan("pack_item.xml");
    const JCPack* pack = packs.FindPack("tutorial01", kPackTutorial);
    ASSERT_NE(pack, nullptr);
    const JCLevel* first = pack->LevelAt(0);
    // Step files under tutorial/<level> belong to that level; their keys are "folder file" in
    // sorted order, so step01_pc.xml comes first although written second.
    EXPECT_EQ(first->GetTutorialFolder(), "tutorial01/tutorial/level01");
    EXPECT_EQ(std::vector<std::string>(first->GetTutorialKeys().begin(), first->GetTutorialKeys().end()),
              (std::vector<std::string>{"tutorial01/tutorial/level01 step01_pc.xml",
                                        "tutorial01/tutorial/level01 step02.xml"}));
    // The step folder is registered like the pack's own folders and goes away on Unload.
    EXPECT_NE(manager.FindRepository("tutorial01/tutorial/level01"), nullptr);
    // level02 has no step folder, so it has no tutorial folder and no keys.
    EXPECT_EQ(pack->LevelAt(1)->GetTutorialFolder(), "");
    EXPECT_TRUE(pack->LevelAt(1)->GetTutorialKeys().empty());
    packs.Unload();
    EXPECT_EQ(manager.FindRepository("tutorial01/tutorial/level01"), nullptr);
}

using PacksScanDeathTest = PacksScanTest;

TEST_F(PacksScanDeathTest, AMissingDescriptionOrGridEndsTheProgram) {
    Put("pack01/main/pack_item.xml", "<pack/>");
    // The pack has a description but no pages.xml, so the scan stops naming the grid file; a scan
    // for another description name stops on that missing file instead.
    EXPECT_EXIT(packs.Scan("pack_item.xml"), ::testing::ExitedWithCode(kLoadErrorExitCode), "pack01/main pages\\.xml");
    EXPECT_EXIT(packs.Scan("other.xml"), ::testing::ExitedWithCode(kLoadErrorExitCode), "pack01/main other\\.xml");
}

// Grid items that name their level files are matched by name, whatever else the folder holds;
// one whose file is missing stops the program naming it, rather than moving later levels on.
TEST_F(PacksScanTest, ItemsThatNameTheirFilesMatchByName) {
    // a-notes.xml sorts first and would take slot 1 if matched by place; because the items name
    // their files it is left out, and level03 is numbered 2.
    PutPack("pack01", {"a-notes.xml", "level01.xml", "level03.xml"}, 0);
    std::string grid = "<pages cols=\"4\" rows=\"3\">";
    for (const char* file : {"level01.xml", "level03.xml"})
        grid += std::string("<level size=\"5 5\"><property><param key=\"file\" value=\"") + file +
                "\"/></property></level>";
    Put("pack01/main/pages.xml", grid + "</pages>");
    packs.Scan("pack_item.xml");
    const JCPack* pack = packs.FindPack("pack01", kPackOrdinary);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(Levels(*pack), "pack01.level01|pack01 level01.xml|1|0 pack01.level03|pack01 level03.xml|2|0 ");
}

TEST_F(PacksScanDeathTest, AnItemWhoseNamedFileIsMissingEndsTheProgramNamingIt) {
    // level02.xml is named but never written, so the scan must stop on it rather than move level03
    // into its slot.
    PutPack("pack01", {"level01.xml", "level03.xml"}, 0);
    std::string grid = "<pages cols=\"4\" rows=\"3\">";
    for (const char* file : {"level01.xml", "level02.xml", "level03.xml"})
        grid += std::string("<level size=\"5 5\"><property><param key=\"file\" value=\"") + file +
                "\"/></property></level>";
    Put("pack01/main/pages.xml", grid + "</pages>");
    EXPECT_EXIT(packs.Scan("pack_item.xml"), ::testing::ExitedWithCode(kLoadErrorExitCode),
                "Resources/pack01/level02\\.xml");
}

// The last item's file counts as much as any other: a pack whose last named level file is missing
// stops there too.
TEST_F(PacksScanDeathTest, APackWhoseLastNamedLevelFileIsMissingEndsTheProgramNamingIt) {
    PutPack("pack02", {"level01.xml", "level02.xml"}, 0);
    std::string grid = "<pages cols=\"4\" rows=\"3\">";
    for (const char* file : {"level01.xml", "level02.xml", "level03.xml"})
        grid += std::string("<level size=\"5 5\"><property><param key=\"file\" value=\"") + file +
                "\"/></property></level>";
    Put("pack02/main/pages.xml", grid + "</pages>");
    EXPECT_EXIT(packs.Scan("pack_item.xml"), ::testing::ExitedWithCode(kLoadErrorExitCode),
                "Resources/pack02/level03\\.xml");
}

TEST_F(PacksScanTest, ProgressGoesToAPlayerAndComesBackWithoutLeakingIntoAnother) {
    PutPack("pack01", {"level01.xml", "level02.xml", "level03.xml"}, 3);
    PutPack("pack02", {"level01.xml", "level02.xml"}, 2, "<param key=\"is_lock\" value=\"true\"/>");
    PutPack("tutorial01", {"level01.xml", "level02.xml"}, 2);
    packs.Scan("pack_item.xml");
    JCPack* first = packs.FindPack("pack01", kPackOrdinary);
    JCPack* locked = packs.FindPack("pack02", kPackOrdinary);
    JCPack* tutorial = packs.FindPack("tutorial01", kPackTutorial);

    // With no records, ordinary levels are closed with 0 stars, 0 score and time 9999, tutorial
    // levels and their pack are open, and pack02 is locked as described.
    JCPlayer fresh;
    packs.ApplyPlayerProgress(&fresh);
    const std::string freshFirst = "0/0/0/9999 0/0/0/9999 0/0/0/9999 pack 0 lock 0";
    const std::string freshLocked = "0/0/0/9999 0/0/0/9999 pack 0 lock 1";
    const std::string freshTutorial = "1/0/0/9999 1/0/0/9999 pack 1 lock 0";
    EXPECT_EQ(Progress(first), freshFirst);
    EXPECT_EQ(Progress(locked), freshLocked);
    EXPECT_EQ(Progress(tutorial), freshTutorial);

    // One player plays: stars, scores, times, a bought pack.
    SetLevel(first, 0, 1, 3, 120, 42.5f);
    SetLevel(first, 1, 1, 1, 30, 88.25f);
    SetLevel(tutorial, 1, 1, 2, 10, 7.0f);
    locked->properties.SetBool("is_lock", 0);
    SetLevel(locked, 0, 1, 0, 0, kLevelNoTime);
    JCPlayer played;
    packs.StorePlayerProgress(&played);
    // Seven records, one for each level of the three packs (3 + 2 + 2), played or not.
    EXPECT_EQ(played.GetLevelRecords().size(), 7u);
    ASSERT_NE(played.FindLevelRecord("pack01.level01"), nullptr);
    EXPECT_EQ(played.FindLevelRecord("pack01.level01")->Find("time")->text, "42.5");
    EXPECT_EQ(played.FindPackRecord("pack02")->Find("is_lock")->text, "0");

    // Another player without records sees none of it, the bought pack locked again.
    packs.ApplyPlayerProgress(&fresh);
    EXPECT_EQ(Progress(first), freshFirst);
    EXPECT_EQ(Progress(locked), freshLocked);
    EXPECT_EQ(Progress(tutorial), freshTutorial);
    packs.ApplyPlayerProgress(nullptr);
    EXPECT_EQ(Progress(first), freshFirst);

    // The first player gets everything back, best times included.
    packs.ApplyPlayerProgress(&played);
    // pack01's third level was never played and keeps its defaults; pack02's first level, stored
    // with kLevelNoTime, reads back as 9999.
    EXPECT_EQ(Progress(first), "1/3/120/42.5 1/1/30/88.25 0/0/0/9999 pack 1 lock 0");
    EXPECT_EQ(Progress(locked), "1/0/0/9999 0/0/0/9999 pack 1 lock 0");
    EXPECT_EQ(Progress(tutorial), "1/0/0/9999 1/2/10/7 pack 1 lock 0");

    // Missing record values take the kind's defaults.
    JCPlayer partial;
    JCPropertyMap onlyStars;
    onlyStars.SetString("stars", "2");
    partial.SetLevelRecord("pack01.level02", onlyStars);
    partial.SetLevelRecord("tutorial01.level01", onlyStars);
    JCPropertyMap noLock;
    // An empty pack record has no is_lock, so the described lock applies again.
    partial.SetPackRecord("pack02", noLock);
    packs.ApplyPlayerProgress(&partial);
    // Only stars come from the records; is_open, score and time take the kind's defaults, closed
    // for ordinary levels and open for tutorial ones.
    EXPECT_EQ(Progress(first), "0/0/0/9999 0/2/0/9999 0/0/0/9999 pack 0 lock 0");
    EXPECT_EQ(Progress(locked), freshLocked);
    EXPECT_EQ(Progress(tutorial), "1/2/0/9999 1/0/0/9999 pack 1 lock 0");

    // Storing into nullptr is called last; the test only needs it to return.
    packs.StorePlayerProgress(nullptr);
}

TEST_F(PacksScanTest, StarsFractionsAndOpeningByStars) {
    PutPack("pack01", {"l1.xml", "l2.xml", "l3.xml", "l4.xml"}, 4, "<param key=\"condition_to_pass\" value=\"5\"/>");
    PutPack("pack02", {}, 0, "<param key=\"condition_to_pass\" value=\"3\"/>");
    PutPack("tutorial01", {"l1.xml"}, 1);
    packs.Scan("pack_item.xml");
    JCPack* pack = packs.FindPack("pack01", kPackOrdinary);
    JCPack* empty = packs.FindPack("pack02", kPackOrdinary);
    SetLevel(pack, 0, 1, 3, 0, 1.0f);
    SetLevel(pack, 2, 1, 2, 0, 1.0f);
    SetLevel(packs.FindPack("tutorial01", kPackTutorial), 0, 1, 3, 0, 1.0f);

    // Stars add over levels, 3 + 2 = 5; only the 3-star level counts as perfect; two of the four
    // levels were set open with stars, a fraction of 0.5.
    EXPECT_EQ(pack->GetStars(), 5u);
    EXPECT_EQ(pack->CountPerfectLevels(), 1u);
    EXPECT_FLOAT_EQ(pack->GetPassedFraction(), 0.5f);
    // A pack without levels gives a fraction of 0.
    EXPECT_EQ(empty->GetPassedFraction(), 0.0f);
    // Tutorial stars do not count.
    EXPECT_EQ(packs.GetStarsAll(), 5u);
    EXPECT_EQ(packs.CountPerfectLevelsAll(), 1u);

    // condition_to_pass is 5, so 4 stars open neither the pack nor its levels.
    EXPECT_FALSE(pack->TryOpen(4));
    EXPECT_EQ(Text(pack, "is_open"), "0");
    EXPECT_EQ(Text(pack->LevelAt(1), "is_open"), "0");
    // With level01 closed first, enough stars open the pack and its first level while level02
    // stays closed.
    pack->LevelAt(0)->properties.SetBool("is_open", 0);
    EXPECT_TRUE(pack->TryOpen(5));
    EXPECT_EQ(Text(pack, "is_open"), "1");
    EXPECT_EQ(Text(pack->LevelAt(0), "is_open"), "1");
    EXPECT_EQ(Text(pack->LevelAt(1), "is_open"), "0");

    // A pack without levels opens only itself; the shared defaults never change.
    EXPECT_EQ(empty->GetFirstLevel(), JCLevel::Default());
    EXPECT_TRUE(empty->TryOpen(3));
    EXPECT_EQ(Text(empty, "is_open"), "1");
    // The shared default pack refuses even 100 stars, and neither default's is_open changes.
    EXPECT_FALSE(JCPack::Default()->TryOpen(100));
    EXPECT_EQ(Text(JCPack::Default(), "is_open"), "0");
    EXPECT_EQ(Text(JCLevel::Default(), "is_open"), "0");
}

TEST_F(PacksScanTest, SelectionAndWhatComesNextAtTheEnds) {
    PutPack("pack01", {"level01.xml", "level02.xml", "level03.xml"}, 3);
    PutPack("pack02", {"level01.xml"}, 1);
    PutPack("tutorial01", {"level01.xml"}, 1);
    packs.Scan("pack_item.xml");
    JCPack* pack01 = packs.FindPack("pack01", kPackOrdinary);

    // No current pack.
    EXPECT_FALSE(packs.HasNextPack());
    EXPECT_EQ(packs.GetNextPack(), JCPack::Default());

    // The last level is selected, so the next level is only the default.
    packs.SelectLevel("pack01.level03");
    EXPECT_EQ(packs.GetCurrentPack(), pack01);
    EXPECT_EQ(pack01->GetSelectedLevel(), pack01->LevelAt(2));
    EXPECT_EQ(pack01->GetNextLevel(), JCLevel::Default());
    packs.SelectLevel("pack01.level02");
    EXPECT_EQ(pack01->GetNextLevel(), pack01->LevelAt(2));
    // pack02 follows pack01 in the ordinary list; tutorials are outside that order.
    EXPECT_TRUE(packs.HasNextPack());
    EXPECT_EQ(packs.GetNextPack(), packs.FindPack("pack02", kPackOrdinary));

    // A level name missing from an existing pack leaves the default as both selected and next
    // level.
    packs.SelectLevel("pack01.level09");
    EXPECT_EQ(pack01->GetSelectedLevel(), JCLevel::Default());
    EXPECT_EQ(pack01->GetNextLevel(), JCLevel::Default());

    packs.SelectPack("pack02");
    // pack02 is the last ordinary pack, and with a single level it has no next level either.
    EXPECT_FALSE(packs.HasNextPack());
    EXPECT_EQ(packs.GetNextPack(), JCPack::Default());
    EXPECT_EQ(packs.GetCurrentPack()->GetNextLevel(), JCLevel::Default());

    packs.SelectLevel("tutorial01.level01");
    EXPECT_EQ(packs.GetCurrentPack(), packs.FindPack("tutorial01", kPackTutorial));
    // A current tutorial pack has no next pack.
    EXPECT_FALSE(packs.HasNextPack());

    // An unknown pack selects nothing.
    packs.SelectLevel("pack09.level01");
    EXPECT_EQ(packs.GetCurrentPack(), nullptr);
    EXPECT_FALSE(packs.HasNextPack());
    packs.SelectPack("nothing");
    EXPECT_EQ(packs.GetCurrentPack(), nullptr);
    // No pack has kind 5, so the lookup finds nothing.
    EXPECT_EQ(packs.LookupPack("pack01", 5), nullptr);

    // Dotted keys read a level's property; the last "." splits.
    pack01->LevelAt(1)->properties.SetInt("stars", 2);
    ASSERT_NE(pack01->GetProperty("pack01.level02.stars"), nullptr);
    // "pack01.level02.stars" splits at its last dot into the level pack01.level02 and the key
    // stars.
    EXPECT_EQ(pack01->GetProperty("pack01.level02.stars")->text, "2");
    // A key without a dot reads the pack's own property.
    EXPECT_EQ(pack01->GetProperty("number")->text, "1");
    // An unknown level, or a part before the dot that names no level, gives nullptr.
    EXPECT_EQ(pack01->GetProperty("pack01.level07.stars"), nullptr);
    EXPECT_EQ(pack01->GetProperty("empty.stars"), nullptr);
}

}  // namespace
