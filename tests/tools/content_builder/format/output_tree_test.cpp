/*
 * Exercises the output tree, which writes builder files under a run folder. On Finish it deletes
 * files the previous build listed in the run folder's .content-manifest that this build did not
 * write. Manifest lines that point outside the folder are skipped, and Write refuses escaping
 * paths and a second write to the same path.
 */
#include "tools/content_builder/format/output_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/test_kit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const auto ReadText = &QRV::TestKit::ReadFileText;

class ContentBuilderOutputTree : public ::testing::Test {
protected:
    QRV::TestKit::TempFolder folder{"quorvel-output-tree"};
    fs::path run = folder.Path();
};

TEST_F(ContentBuilderOutputTree, RemovesOnlyWhatTheLastBuildMadeAndThisOneDidNot) {
    {
        ContentBuilder::OutputTree first(run);
        first.Write("Resources/a.xml", "a1");
        first.Write("Resources/data/old.ogg", "old");
        first.Finish();
    }
    // A file the builder never made (e.g. written by the game) must survive.
    std::ofstream(run / "Resources" / "game.xml") << "user";

    ContentBuilder::OutputTree second(run);
    second.Write("Resources/a.xml", "a2");
    second.Write("Resources/data/new.ogg", "new");
    // Finish returns the number of files it removed. Here that is only data/old.ogg: a.xml was
    // rewritten and game.xml was never in the manifest.
    EXPECT_EQ(second.Finish(), 1);

    EXPECT_EQ(ReadText(run / "Resources/a.xml"), "a2");
    EXPECT_EQ(ReadText(run / "Resources/data/new.ogg"), "new");
    EXPECT_FALSE(fs::exists(run / "Resources/data/old.ogg"));
    EXPECT_EQ(ReadText(run / "Resources/game.xml"), "user");
}

TEST_F(ContentBuilderOutputTree, IgnoresManifestLinesThatLeaveTheRunFolder) {
    const fs::path outside = run.parent_path() / "quorvel_output_tree_outside.txt";
    std::ofstream(outside) << "keep";
    // One relative line climbing out with ../ and one absolute path, both naming the same file
    // outside the run folder.
    std::ofstream(run / ".content-manifest") << "../" << outside.filename().string() << "\n"
                                             << outside.string() << "\n";
    ContentBuilder::OutputTree tree(run);
    tree.Finish();
    EXPECT_TRUE(fs::exists(outside));
    fs::remove(outside);
}

TEST_F(ContentBuilderOutputTree, RejectsPathsOutsideTheRunFolderAndDoubleWrites) {
    ContentBuilder::OutputTree tree(run);
    EXPECT_THROW(tree.Write("../escape.txt", "x"), std::runtime_error);
    EXPECT_THROW(tree.Write("/etc/escape.txt", "x"), std::runtime_error);
    tree.Write("Resources/x.txt", "x");
    EXPECT_THROW(tree.Write("Resources/x.txt", "y"), std::runtime_error);
}

}  // namespace
