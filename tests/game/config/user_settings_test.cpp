#include "game/config/user_settings.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/property_map.h"
#include "game/config/unreadable_file.h"
#include "tests/test_kit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The user's settings file is read back only when it is the settings the game writes; anything
// else (an HTML page in its place, another root, text or other elements in it) is moved aside
// like any save that cannot be read, so that the exit's save does not write over it.
TEST(UserSettingsTest, OnlyTheSettingsShapeIsReadOtherFilesAreMovedAside) {
    struct Case {
        const char* name;
        const char* file;  // null: no file
        bool read;
        bool moved;  // to "game.xml.bad", byte for byte
        int32_t fullscreen;
    };
    const Case cases[] = {
        {"no file", nullptr, false, false, 1},
        {"as the game writes it",
         "<?xml version=\"1.0\"?>\n<game>\n\t<param key=\"fullscreen\" value=\"0\" />\n\t<param key=\"lang\" "
         "value=\"xx\" />\n</game>\n",
         true, false, 0},
        {"empty settings", "<game/>", true, false, 1},
        {"an HTML page", "<html><head><title>404</title></head><body>Not found</body></html>", false, true, 1},
        {"another root", "<settings><param key=\"fullscreen\" value=\"0\"/></settings>", false, true, 1},
        {"text in the settings", "<game>not settings<param key=\"fullscreen\" value=\"0\"/></game>", false, true, 1},
        {"another element in the settings", "<game><param key=\"fullscreen\" value=\"0\"/><div/></game>", false, true,
         1},
        {"not XML", "\x89PNG\r\n", false, true, 1},
    };
    Game::ForgetRefusedWrites();  // files set aside by tests before this one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QRV::TestKit::TempFolder temp("quorvel-usersettings");
        if (c.file != nullptr) temp.Write(Game::kUserSettingsFile, c.file);
        JCPropertyMap settings;
        settings.SetString("fullscreen", "1");
        settings.SetString("lang", "en");
        testing::internal::CaptureStderr();
        EXPECT_EQ(Game::ReadUserSettings(temp.String() + "/", settings), c.read);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(settings.Find("fullscreen")->intValue, c.fullscreen);
        EXPECT_EQ(settings.Find("lang")->text, "en");  // only "fullscreen" is taken from the user's file

        const std::vector<Game::SetAsideFile> told = Game::TakeSetAsideFiles();
        EXPECT_EQ(fs::exists(temp / "game.xml.bad"), c.moved);
        if (c.moved) {
            EXPECT_EQ(QRV::TestKit::ReadFileText(temp / "game.xml.bad"), c.file);
            EXPECT_FALSE(fs::exists(temp / "game.xml"));
            ASSERT_EQ(told.size(), 1u);  // the player is told of it at the start
            EXPECT_EQ(told[0].keptAs, (temp / "game.xml.bad").string());
        } else {
            EXPECT_TRUE(told.empty());
        }
    }
}

// What the game writes is the shape it reads back.
TEST(UserSettingsTest, TheWrittenDocumentIsTheSettingsShape) {
    JCPropertyMap settings;
    settings.SetString("fullscreen", "1");
    settings.SetBool("cursor", 0);
    pugi::xml_document document;
    Game::FillUserSettingsDocument(settings, document);
    EXPECT_TRUE(Game::IsUserSettingsDocument(document));
}

}  // namespace
