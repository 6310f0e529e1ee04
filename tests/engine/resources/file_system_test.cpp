/*
 * Tests directory listing, directory creation and the paths singleton's setup against a temporary
 * folder on disk. The fixture saves the working directory before each test, then restores it and
 * releases the repository-loaded hook afterwards. Both are process-wide, and Setup changes one
 * while the setup test installs the other, so skipping the teardown would leave later tests in the
 * wrong folder with a stale hook. Listing is checked for sort order, the extension filter, the
 * split between files and directories, and a missing folder.
 */
#include "engine/resources/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/resources/paths.h"
#include "tests/engine/resources/resource_test_support.h"
#include "tests/test_kit/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using QRV::TestSupport::WriteBytes;

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override { previousDir = fs::current_path(); }
    void TearDown() override {
        QRV::ReleaseHook(QRV::cbRepositoryLoaded);
        fs::current_path(previousDir);
    }
    fs::path previousDir;
    // Each test gets its own temporary folder. root is built from it, which works because members
    // initialise in declaration order and folder comes first.
    QRV::TestKit::TempFolder folder{"quorvel-paths"};
    std::string root = folder.String();
};

TEST_F(PathsTest, ListingIsSortedByNameWhateverTheCreationOrder) {
    // Created in an order that neither creation order nor byte order would sort this way.
    for (const char* name : {"pack10", "Pack2", "pack1", "b.xml", "A.xml", "a.xml", "_x.png", "level.XML", "noext"}) {
        WriteBytes(root + "/" + name, "x");
    }
    // Directories never appear in the file listing. beta.xml shows that the extension filter does
    // not pull in a directory either.
    fs::create_directories(root + "/zeta");
    fs::create_directories(root + "/Alpha");
    fs::create_directories(root + "/beta.xml");

    std::vector<std::string> files;
    QRV::ListFiles(root, files);
    EXPECT_EQ(files, (std::vector<std::string>{"A.xml", "a.xml", "b.xml", "level.XML", "noext", "pack1", "pack10",
                                               "Pack2", "_x.png"}));

    // ListDirectory appends, so the pre-filled "kept" stays first. The extension match ignores
    // case, so level.XML is kept, while noext and _x.png are dropped.
    std::vector<std::string> xml{"kept"};
    QRV::ListDirectory(root, xml, QRV::kListFiles, "xml");
    EXPECT_EQ(xml, (std::vector<std::string>{"kept", "A.xml", "a.xml", "b.xml", "level.XML"}));

    std::vector<std::string> dirs;
    QRV::ListDirectory(root, dirs, QRV::kListDirectories, "*");
    EXPECT_EQ(dirs, (std::vector<std::string>{"Alpha", "beta.xml", "zeta"}));

    std::vector<std::string> none;
    // A folder that does not exist yields an empty list, not an error.
    QRV::ListDirectory(root + "/missing", none, QRV::kListFiles, "*");
    EXPECT_TRUE(none.empty());
}

TEST_F(PathsTest, MakeDirectoriesCreatesEveryMissingLevel) {
    // A trailing slash is accepted, and the call returns true for an existing tree.
    EXPECT_TRUE(QRV::MakeDirectories(root + "/a/b/c/"));
    EXPECT_TRUE(fs::is_directory(root + "/a/b/c"));
    EXPECT_TRUE(QRV::MakeDirectories(root + "/a/b/c"));  // already there
    WriteBytes(root + "/file", "x");
    // Fails when a level of the path is an existing file, and on an empty path.
    EXPECT_FALSE(QRV::MakeDirectories(root + "/file/sub"));
    EXPECT_FALSE(QRV::MakeDirectories(""));
}

// Counts hook calls. It is zeroed just before Setup, so any setup done by the first Instance call
// cannot skew the count.
int g_hookCalls = 0;
int CountHook(uintptr_t) {
    ++g_hookCalls;
    return 0;
}

TEST_F(PathsTest, SetupCreatesResourcesAndMakesItTheWorkingDirectory) {
    fs::current_path(root);
    QRV::JC_PATHS* paths = QRV::JC_PATHS::Instance();  // may set up here on its first call
    const std::string base = fs::path(root).generic_string() + "/game";
    fs::create_directories(base);
    // Setup takes the current working directory as the application folder, so the test moves into
    // base first; appDir then gets a trailing slash.
    fs::current_path(base);
    QRV::InstallHook(QRV::cbRepositoryLoaded, CountHook);
    g_hookCalls = 0;
    // The first Setup creates Resources, fires the hook once and makes Resources the working
    // directory.
    paths->Setup();
    EXPECT_EQ(g_hookCalls, 1);
    EXPECT_EQ(paths->appDir, base + "/");
    EXPECT_EQ(paths->resourcesDir, base + "/Resources/");
    EXPECT_EQ(paths->workDir, paths->resourcesDir);
    EXPECT_TRUE(fs::is_directory(base + "/Resources"));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), base + "/Resources"));

    // With the folder already there nothing is created and the hook is not called.
    fs::current_path(base);
    paths->Setup();
    EXPECT_EQ(g_hookCalls, 1);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), base + "/Resources"));
}

}  // namespace
