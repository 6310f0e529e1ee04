/*
 * Exercises the repository manager against a temporary Resources tree. It covers listing the
 * top-level files as the main repository, registering named folders and zip archives, and
 * resolving "repository name" keys. It also covers the unload-then-sweep lifetime of repositories
 * whose records are still loaded. Records are looked up with GetResource and loaded through the
 * typed acquire and release calls. SweepUnusedResources is the step that frees objects and drops
 * unloaded repositories, so each lifetime test releases before it sweeps and checks the state on
 * both sides of that order.
 */
#include "engine/resources/repository_manager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/resources/resource_loaders.h"
#include "tests/engine/resources/resource_test_support.h"

namespace {

using QRV::JS_RESOURCE;
using QRV::TestSupport::WriteZip;

// Password for the encrypted zip member. The detection test sets it on the manager before loading,
// so the repository and each of its records carry it.
const char kPassword[] = "MarrowindByPeltane";

// Counts calls of the repository-loaded hook. Each test that installs the hook zeroes it first,
// since the global outlives a single test.
int g_loadedHookCalls = 0;
int CountLoadedHook(uintptr_t) {
    ++g_loadedHookCalls;
    return 0;
}

class RepositoryTest : public QRV::TestSupport::ResourceTreeTest {
protected:
    // Lays out one case for each resolution rule: top-level files whose names contain a space and
    // begin with a repository name, a folder and a nested folder, a text file starting with
    // zip-like bytes, and an empty folder. It also writes an archive holding a directory entry, a
    // plain member and a password-protected one.
    void SetUp() override {
        ResourceTreeTest::SetUp();
        Put("game.xml", "<game/>");
        Put("strings.xml", "<Workbook/>");
        Put("solo data.xml", "<main-solo/>");  // reached only while no repository "solo" is loaded
        Put("data data.xml", "<main-data/>");  // shadowed while the repository "data" is loaded
        Put("data/data.xml", "<data/>");
        Put("data/share/main/other/sound.xml", "<sound/>");
        Put("data/share/main/other/editions.xml", "<editions/>");
        Put("notes.txt", "PK\x04 not a zip");
        std::filesystem::create_directories(resources + "empty");
        WriteZip(resources + "packs/art.pak", {
                                                  {"img/", "", "", false},
                                                  {"img/a.png", "png bytes", "", true},
                                                  {"b.xml", "<b/>", kPassword, true},
                                              });
    }
    void TearDown() override {
        // The hook points at a function of this file, so it is released before the tree goes,
        // whichever test installed it.
        QRV::ReleaseHook(QRV::cbRepositoryLoaded);
        ResourceTreeTest::TearDown();
    }

    // Which record a key reaches, as "repository:name", or "null".
    std::string Resolve(const std::string& key) {
        const JS_RESOURCE* record = manager.GetResource(key);
        // Main-repository records have an empty path, so they print as ":name".
        return record == nullptr ? "null" : record->path + ":" + record->name;
    }
};

TEST_F(RepositoryTest, MainRepositoryHoldsTheTopLevelFilesOnly) {
    QRV::InstallHook(QRV::cbRepositoryLoaded, CountLoadedHook);
    g_loadedHookCalls = 0;
    // LoadMain returns the number of repositories loaded, here 1, and the hook fires once for it.
    EXPECT_EQ(manager.LoadMain(), 1);
    EXPECT_EQ(g_loadedHookCalls, 1);
    std::vector<std::string> names;
    for (const auto& entry : manager.resources) names.push_back(entry.first);
    // Only top-level files are listed. The folders data, packs and empty, and everything inside
    // them, are left out, and the map's order sorts the names.
    EXPECT_EQ(names,
              (std::vector<std::string>{"data data.xml", "game.xml", "notes.txt", "solo data.xml", "strings.xml"}));
    const JS_RESOURCE* game = manager.GetResource("game.xml");
    EXPECT_EQ(manager.LoadMain(), 1);  // unchanged listing: the same records
    // The second listing keeps the existing record object, so pointers held across a reload stay
    // valid.
    EXPECT_EQ(manager.GetResource("game.xml"), game);
    EXPECT_EQ(manager.resources.size(), names.size());
}

TEST_F(RepositoryTest, EmptyResourcesFolderLoadsNothing) {
    std::filesystem::remove_all(resources);
    std::filesystem::create_directories(resources);
    QRV::InstallHook(QRV::cbRepositoryLoaded, CountLoadedHook);
    g_loadedHookCalls = 0;
    // With nothing to list, the main repository counts as not loaded: the result is 0 and the hook
    // is not called.
    EXPECT_EQ(manager.LoadMain(), 0);
    EXPECT_EQ(g_loadedHookCalls, 0);
    EXPECT_TRUE(manager.resources.empty());
}

TEST_F(RepositoryTest, KeysResolveAcrossRepositories) {
    ASSERT_EQ(manager.LoadMain(), 1);
    ASSERT_TRUE(manager.LoadNamed("data"));
    ASSERT_TRUE(manager.LoadNamed("data/share/main/other"));
    ASSERT_TRUE(manager.LoadNamed("packs/art.pak"));
    // A one-word key is a main-map name. Two words are a repository and a name when that
    // repository is loaded; otherwise the whole key is a main-map name. Three or more words, an
    // empty key or only spaces reach nothing.
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"game.xml", ":game.xml"},
        {"missing.xml", "null"},
        {"data.xml", "null"},  // one part searches the main map only
        {"data data.xml", "data:data.xml"},
        {"data missing.xml", "null"},         // a loaded repository answers alone
        {"solo data.xml", ":solo data.xml"},  // no repository "solo": the whole key in the main map
        {"data/share/main/other sound.xml", "data/share/main/other:sound.xml"},
        {"data/share/main/other game.xml", "null"},
        {"packs/art.pak img/a.png", "packs/art.pak:img/a.png"},
        {"packs/art.pak img/", "packs/art.pak:img/"},
        {"packs/art.pak b.xml", "packs/art.pak:b.xml"},
        {"Data data.xml", "null"},  // names are exact
        {"data data.xml extra", "null"},
        {"a b c", "null"},
        {"", "null"},
        {"   ", "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Resolve(c.key), c.expected) << "key \"" << c.key << "\"";
    }
}

TEST_F(RepositoryTest, NamedRepositoryDetection) {
    manager.password = kPassword;
    // Neither a non-zip file, a missing path nor an empty folder becomes a repository; each
    // returns false.
    EXPECT_FALSE(manager.LoadNamed("notes.txt"));  // a file that is not a zip registers nothing
    EXPECT_FALSE(manager.LoadNamed("missing"));
    EXPECT_FALSE(manager.LoadNamed("empty"));
    EXPECT_TRUE(manager.repositories.empty());

    ASSERT_TRUE(manager.LoadNamed("packs/art.pak"));
    ASSERT_EQ(manager.repositories.size(), 1u);
    const QRV::JC_REPOSITORY* zip = manager.repositories[0];
    EXPECT_EQ(zip->name, "packs/art.pak");
    EXPECT_EQ(zip->password, kPassword);
    // Three records, because the directory entry "img/" is listed too. Listing sets no kind, so
    // nothing has been read yet.
    ASSERT_EQ(zip->resources.size(), 3u);
    for (const auto& entry : zip->resources) {
        EXPECT_EQ(entry.second->path, "packs/art.pak");
        EXPECT_EQ(entry.second->password, kPassword);
        EXPECT_EQ(entry.second->kind, QRV::kResourceNone);
    }

    // The encrypted member opens with the manager's password; the plain one reads as it is.
    JS_RESOURCE* encrypted = manager.GetResource("packs/art.pak b.xml");
    // LoadResource with a null first argument reads raw bytes. Returning 1 here shows that the
    // stored password decrypts the member.
    ASSERT_EQ(QRV::LoadResource(nullptr, encrypted), 1);
    EXPECT_EQ(std::string(static_cast<char*>(encrypted->object), encrypted->size), "<b/>");
    JS_RESOURCE* plain = manager.GetResource("packs/art.pak img/a.png");
    ASSERT_EQ(QRV::LoadResource(nullptr, plain), 1);
    EXPECT_EQ(std::string(static_cast<char*>(plain->object), plain->size), "png bytes");

    // Loading again with the same listing adds nothing and keeps the records.
    const JS_RESOURCE* before = manager.GetResource("packs/art.pak b.xml");
    // With the same listing there is no second repository entry, and the record pointer is kept.
    ASSERT_TRUE(manager.LoadNamed("packs/art.pak"));
    EXPECT_EQ(manager.repositories.size(), 1u);
    EXPECT_EQ(zip->resources.size(), 3u);
    EXPECT_EQ(manager.GetResource("packs/art.pak b.xml"), before);
}

TEST_F(RepositoryTest, ReloadAfterTheListingChangedAddsOnlyNewNames) {
    ASSERT_TRUE(manager.LoadNamed("data/share/main/other"));
    JS_RESOURCE* sound = manager.GetResource("data/share/main/other sound.xml");
    // Loading the XML gives sound.xml an object that the reload must not discard.
    ASSERT_NE(QRV::GetResourceXml(sound), nullptr);
    Put("data/share/main/other/added.xml", "<added/>");
    ASSERT_TRUE(manager.LoadNamed("data/share/main/other"));
    EXPECT_EQ(manager.GetResource("data/share/main/other sound.xml"), sound);
    EXPECT_EQ(sound->kind, QRV::kResourceXml);  // the loaded object survives
    EXPECT_NE(manager.GetResource("data/share/main/other added.xml"), nullptr);
    // Three records: sound.xml, editions.xml and the added file.
    EXPECT_EQ(manager.repositories[0]->resources.size(), 3u);
}

TEST_F(RepositoryTest, UnloadedRepositoryLingersUntilItsLastRecordIsSwept) {
    ASSERT_EQ(manager.LoadMain(), 1);
    ASSERT_TRUE(manager.LoadNamed("data"));
    // Acquiring counts a reference on the record of repository data, which keeps the repository
    // alive through the unload.
    pugi::xml_document* document = QRV::AcquireXmlResource("data data.xml");
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(document->first_child().name(), "data");

    // UnloadRepository reports true even though the repository lingers.
    EXPECT_TRUE(QRV::UnloadRepository("data"));
    ASSERT_EQ(manager.repositories.size(), 1u);  // a record is still loaded
    // unused marks a repository that is unloaded but kept for its loaded records.
    EXPECT_EQ(manager.repositories[0]->unused, 1);
    // An unloaded repository no longer answers: the whole key goes to the main map.
    EXPECT_EQ(Resolve("data data.xml"), ":data data.xml");

    EXPECT_EQ(QRV::SweepUnusedResources(), 0);  // still referenced
    ASSERT_EQ(manager.repositories.size(), 1u);
    EXPECT_TRUE(QRV::ReleaseXml(document));
    // After the release, the sweep frees the document, returns 1 for it and drops the now empty
    // unloaded repository.
    EXPECT_EQ(QRV::SweepUnusedResources(), 1);
    EXPECT_TRUE(manager.repositories.empty());

    // A repository without loaded records goes at once.
    ASSERT_TRUE(manager.LoadNamed("data"));
    // With no loaded record nothing holds the repository, so unload removes it without a sweep.
    EXPECT_TRUE(QRV::UnloadRepository("data"));
    EXPECT_TRUE(manager.repositories.empty());
    // Unloading a name that was never loaded still reports true.
    EXPECT_TRUE(QRV::UnloadRepository("never-loaded"));
}

// Loading a repository again after an unload, while one of its resources is still held, keeps that
// record and its object: the holder's reference stays valid and the sweep no longer deletes it.
TEST_F(RepositoryTest, LoadingAnUnloadedRepositoryAgainRevivesIt) {
    const struct {
        const char* name;
        const char* repository;  // "" the main one
        const char* key;
    } cases[] = {
        {"a named repository", "data", "data data.xml"},
        {"the main repository", "", "game.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty repository name loads the main repository, so both cases run through
        // LoadRepository and UnloadRepository.
        ASSERT_TRUE(QRV::LoadRepository(c.repository));
        pugi::xml_document* document = QRV::AcquireXmlResource(c.key);
        ASSERT_NE(document, nullptr);
        // The result is not checked. In the named case the repository lingers; in the main case
        // the held record stays.
        QRV::UnloadRepository(c.repository);
        ASSERT_TRUE(QRV::LoadRepository(c.repository));
        if (*c.repository != '\0') {
            ASSERT_EQ(manager.repositories.size(), 1u);
            // Reloading clears the unused mark instead of adding a second entry.
            EXPECT_EQ(manager.repositories[0]->unused, 0);
        }
        // This acquire adds a second reference, so the first release below returns false and only
        // the second reports reaching zero.
        EXPECT_EQ(QRV::AcquireXmlResource(c.key), document);  // same record, same object

        EXPECT_TRUE(QRV::ReleaseXml(document) == false);
        EXPECT_TRUE(QRV::ReleaseXml(document));
        QRV::SweepUnusedResources();
        // The sweep unloaded the document but kept the records of the live repository.
        if (*c.repository != '\0') {
            ASSERT_EQ(manager.repositories.size(), 1u);
        }
        JS_RESOURCE* record = manager.GetResource(c.key);
        ASSERT_NE(record, nullptr);
        // The sweep freed the object, so the kind is back to none. Because the repository is
        // loaded again, it kept the record with no removal pending.
        EXPECT_EQ(record->kind, QRV::kResourceNone);
        EXPECT_EQ(record->removePending, 0);
    }
}

TEST_F(RepositoryTest, UnloadMainKeepsLoadedRecordsUntilTheSweep) {
    ASSERT_EQ(manager.LoadMain(), 1);
    pugi::xml_document* game = QRV::AcquireXmlResource("game.xml");
    ASSERT_NE(game, nullptr);
    // UnloadMain returns false while a main record is still loaded, and it keeps just that record:
    // one of the five names stays.
    EXPECT_FALSE(manager.UnloadMain());
    EXPECT_EQ(manager.resources.size(), 1u);
    EXPECT_EQ(manager.FindByObject(game), manager.GetResource("game.xml"));
    QRV::SweepUnusedResources();
    EXPECT_EQ(manager.resources.size(), 1u);  // still referenced
    QRV::ReleaseXml(game);
    EXPECT_EQ(QRV::SweepUnusedResources(), 1);
    EXPECT_TRUE(manager.resources.empty());
    // lastRecord is cleared along with the last record, so no cached pointer outlives it.
    EXPECT_EQ(manager.lastRecord, nullptr);
}

}  // namespace
