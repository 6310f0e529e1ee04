// The loading screen's description and pictures as the builder writes them, and the edition
// values that name the files of the packs, catalogues and window list.
#include "tools/content_builder/art/loading_screen_content.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/image_decoder.h"
#include "tools/content_builder/art/title_art.h"
#include "tools/content_builder/catalogues/game_config_content.h"
#include "tools/content_builder/format/resource_paths.h"
#include "tools/content_builder/rules/game_config.h"
#include "tools/content_builder/rules/resource_files.h"
#include "tools/content_builder/theme/theme.h"
#include "tools/content_builder/windows/window_content.h"

namespace {

namespace fs = std::filesystem;
namespace CB = ContentBuilder;
namespace Rules = ContentBuilder::Rules;
namespace Theme = ContentBuilder::Theme;

std::string LoadingContentBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class LoadingScreenContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder name carries the process id, so two test runs at once write to different
        // trees; remove_all clears anything left by an earlier run that had the same id.
        root = fs::temp_directory_path() / ("quorvel_loading_content_" + std::to_string(::getpid()));
        fs::remove_all(root);
        CB::OutputTree out(root);
        // All three builders write into one tree, once for the whole suite; the game configuration
        // is built here because the second test reads the editions file from this same tree.
        CB::BuildLoadingScreen(out);
        CB::BuildTitleArt(out);  // the logo is the title's
        CB::BuildGameConfig(out);
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    // The picture of a file below Resources, decoded as the game decodes it.
    static QRV::Platform::DecodedImage Picture(const fs::path& relative) {
        // EXPECT rather than ASSERT lets a bad file still return an image, whose width stays zero,
        // so the caller's own width check fails too.
        const std::string bytes = LoadingContentBytes(root / "Resources" / relative);
        QRV::Platform::DecodedImage image;
        EXPECT_TRUE(QRV::Platform::DecodeImage(bytes.data(), bytes.size(), image)) << relative;
        // Bytes 1 to 3 of a PNG signature spell "PNG", so a picture in another format fails here
        // even when it decodes.
        EXPECT_EQ(bytes.substr(1, 3), "PNG") << relative << ": a plain PNG";
        return image;
    }

    // Set once in SetUpTestSuite and read by every test; the out-of-class definition below gives
    // the static its storage.
    static fs::path root;
};
fs::path LoadingScreenContent::root;

TEST_F(LoadingScreenContent, TheDescriptionNamesItsPicturesAndThePaperColour) {
    pugi::xml_document document;
    ASSERT_TRUE(
        document.load_file((root / "Resources" / Rules::kCatalogueFolder / Theme::kLoadingScreen.description).c_str()));
    const pugi::xml_node screen = document.document_element();
    // Each sprite's FILE is a resource key; it must name a file that exists in the built tree and
    // decodes to a picture of nonzero width.
    for (const char* sprite : {"background", "logo", "animation"}) {
        const std::string key = screen.child(sprite).child_value("FILE");
        EXPECT_TRUE(fs::is_regular_file(root / CB::RunPathOfKey(key))) << sprite << ": " << key;
        // RunPathOfKey gives a path that begins with "Resources", while Picture wants the part
        // below it, hence lexically_relative.
        EXPECT_GT(Picture(fs::path(CB::RunPathOfKey(key)).lexically_relative("Resources")).width, 0u) << sprite;
    }
    // One picture for the logo of both screens: the game decodes and uploads it once.
    EXPECT_EQ(std::string(screen.child("logo").child_value("FILE")),
              CB::ResourceKey(Theme::kTitleArt.folder, Theme::kTitleArt.logoFile));
    const pugi::xml_node animation = screen.child("animation").child("ANIMATION");
    EXPECT_STREQ(animation.attribute("loop").value(), "true");
    const QRV::Platform::DecodedImage sheet =
        Picture(fs::path(Theme::kLoadingScreen.folder) / Theme::kLoadingScreen.animationFile);
    // The frames sit side by side in one row of square cells, so the width is the height times the
    // frame count: a 64-pixel-high sheet of 8 frames would be 512 wide.
    EXPECT_EQ(sheet.width, sheet.height * static_cast<uint32_t>(CB::GridFillFrames()));
    EXPECT_EQ(animation.attribute("frames").as_int(), CB::GridFillFrames());

    const pugi::xml_node splashes = screen.child("splashes");
    const Theme::Rgb paper = Theme::kPaper;
    // The colour is written alpha first, as "255 r g b", so the splash background is the opaque
    // paper colour.
    EXPECT_EQ(std::string(splashes.attribute("back_color").value()),
              "255 " + std::to_string(paper.r) + " " + std::to_string(paper.g) + " " + std::to_string(paper.b));
    EXPECT_GT(splashes.attribute("time_per_splash").as_float(), 0.0f);
    // The start waits little: a second of splash at most, and a short fade.
    EXPECT_LE(splashes.attribute("time_per_splash").as_float(), 1.0f);
    EXPECT_GT(splashes.attribute("time_fade").as_float(), 0.0f);
    EXPECT_LE(splashes.attribute("time_fade").as_float(), 0.2f);
    int count = 0;
    // Every child of "splashes" counts as a splash, and each must be a full 1024 by 768 card
    // placed by its hot spot at the centre.
    for (pugi::xml_node splash = splashes.first_child(); splash; splash = splash.next_sibling(), ++count) {
        // Read straight from its file below Resources, never through a repository.
        const QRV::Platform::DecodedImage card = Picture(splash.child_value("FILE"));
        EXPECT_EQ(card.width, 1024u);
        EXPECT_EQ(card.height, 768u);
        EXPECT_TRUE(splash.child("HOT_SPOT"));
        EXPECT_STREQ(splash.child_value("POS"), "512 384");
    }
    // Exactly one splash card is expected.
    EXPECT_EQ(count, 1);
}

TEST_F(LoadingScreenContent, TheDesktopEditionNamesTheFilesTheBuilderWrites) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((root / "Resources" / Rules::kCatalogueFolder / Rules::kEditionsFile).c_str()));
    // The desktop edition is the last child of the editions root; the base edition read at the end
    // of this test is the first.
    const pugi::xml_node desktop = document.document_element().last_child();
    auto value = [&](const char* key) {
        // A missing param gives pugixml's empty node, whose attribute value is the empty string,
        // so a missing key and an empty value look the same here.
        return std::string(desktop.find_child_by_attribute("param", "key", key).attribute("value").value());
    };
    EXPECT_EQ(value("pack_item"), Rules::kPackItemFile);
    EXPECT_EQ(value("trophies"), CB::ResourceKey(Rules::kCatalogueFolder, Rules::kTrophiesFile));
    EXPECT_EQ(value("store"), CB::ResourceKey(Rules::kCatalogueFolder, Rules::kStoreFile));
    EXPECT_EQ(value("ad"), CB::ResourceKey(Rules::kCatalogueFolder, Rules::kAdvertisingFile));
    EXPECT_EQ(value("scenes"), CB::ResourceKey(Rules::kCatalogueFolder, Rules::kWindowList));
    EXPECT_EQ(value("inapp"), "");
    // Because value() cannot tell a missing "inapp" from an empty one, this checks that the param
    // itself is present.
    EXPECT_TRUE(desktop.find_child_by_attribute("param", "key", "inapp"));
    EXPECT_EQ(value("tutorial_postfix"), "_pc");
    EXPECT_EQ(value("pack_logic_stars"), "1");
    EXPECT_EQ(value("unlock_pack_immediately"), "0");
    // The content assumes no free edition.
    const pugi::xml_node base = document.document_element().first_child();
    EXPECT_STREQ(base.find_child_by_attribute("param", "key", "free").attribute("value").value(), "0");
}

}  // namespace
