// The title and profile windows as the game loads them: the shipped window files built by the
// content builder, created through the registry and the default factory, each as its class with
// the controls, settings and texts its code asks for.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/conversions.h"
#include "engine/gui/gui_button5.h"
#include "engine/gui/gui_label.h"
#include "engine/gui/gui_linebox.h"
#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_root.h"
#include "engine/resources/paths.h"
#include "engine/resources/repository_manager.h"
#include "engine/resources/string_table.h"
#include "engine/windows/window_editbox.h"
#include "engine/windows/window_manager.h"
#include "game/config/ui_names.h"
#include "game/screens/player_prompt.h"
#include "game/screens/screen_windows.h"
#include "game/screens/window_confirm_ex.h"
#include "game/screens/window_players.h"
#include "game/screens/window_title.h"
#include "game/screens/window_title_top.h"
#include "game/ui/window_factory.h"
#include "tests/test_kit/built_content.h"
#include "tests/test_kit/global_guard.h"
#include "tests/test_kit/null_renderer.h"
#include "tests/test_kit/string_table_by_key.h"
#include "tools/content_builder/all_content.h"
#include "tools/content_builder/art/title_art.h"
#include "tools/content_builder/fonts/font_content.h"
#include "tools/content_builder/format/output_tree.h"
#include "tools/content_builder/gui/gui_content.h"
#include "tools/content_builder/sound/sound_content.h"
#include "tools/content_builder/strings/string_table_source.h"
#include "tools/content_builder/theme/theme.h"
#include "tools/content_builder/windows/window_content.h"

namespace {

namespace fs = std::filesystem;
namespace CB = ContentBuilder;
namespace Theme = ContentBuilder::Theme;

const fs::path kContent = QUORVEL_CONTENT_DIR;

// Walks Theme::kFonts in order and returns true at the first recipe whose name equals the given
// one. An empty catalogue makes every name fail. The tests use it to check that a window's font
// setting names a font the theme defines.
bool IsCatalogueFont(const std::string& name) {
    for (const Theme::FontRecipe& font : Theme::kFonts)
        if (font.name == name) return true;
    return false;
}

// The ids of the widgets of one kind in the tree.
void CollectIds(const QRV::JC_GUI_OBJECT* node, int32_t kind, std::set<int32_t>& out) {
    // Visits descendants depth first and never tests the node passed in, so the root of a window's
    // tree is never collected. Because the output is a set, two buttons sharing an id count once:
    // a case expecting {3, 4} passes whether id 3 appears once or twice.
    for (const QRV::JC_GUI_OBJECT* child : node->children) {
        if (child->kind == kind) out.insert(child->GetId());
        CollectIds(child, kind, out);
    }
}

// A missing widget records a non-fatal failure carrying its id and then reads as 0, as does a
// widget without a transform. A caller expecting exactly 0 therefore relies on the EXPECT_NE here
// to catch a widget that is absent.
float PositionY(const JCWindow* window, int32_t id) {
    const QRV::JC_GUI_OBJECT* widget = window->gui->rootObject->FindChildById(id);
    EXPECT_NE(widget, nullptr) << id;
    return widget != nullptr && widget->transform != nullptr ? widget->transform->positionY : 0.0f;
}

// Each test gets fresh content: a new repository manager swapped in as the global one, the English
// string table, and a window manager loaded from the other-windows file.
class TitleWindowsContent : public ::testing::Test {
protected:
    void SetUp() override {
        // Called before any window is loaded, so whatever it registers is in place when the
        // factory creates the windows below.
        RegisterScreenWindows();
        // The working directory is saved before it changes so TearDown can restore it. The path
        // singleton is created here but set up only after the move to the built content folder.
        previousDir = fs::current_path();
        QRV::JC_PATHS::Instance();
        fs::current_path(QRV::TestKit::BuiltContentFolder());
        QRV::JC_PATHS::Instance()->Setup();
        globals.Set(QRV::g_repositoryManager, &manager);
        // The root repository's result is not checked. Each named repository after it must load,
        // and a fatal failure ends SetUp, so gtest never runs the test body.
        QRV::LoadRepository("");
        for (const char* repository : {"data/en", "data/share/windows", "data/share/main/other", "data/share/font",
                                       "data/share/gui", "data/share/sound", "data/share/title", "data/share/layouts"})
            ASSERT_TRUE(QRV::LoadRepository(repository)) << repository;
        // Paths here name a repository folder and a file inside it separated by a space, as with
        // the windows file at the end of SetUp.
        ASSERT_TRUE(QRV::TestKit::LoadStringTable(strings, "data/en strings.xml"));
        // The window manager is given a pointer to the fixture's string table. The factory is set
        // before LoadWindows so every window is built through CreateWindowByType.
        windows = std::make_unique<JCWindowManager>(&strings);
        windows->defaultFactory = &CreateWindowByType;
        ASSERT_TRUE(windows->LoadWindows("data/share/main/other windows.xml"));
    }
    // Undoes SetUp in reverse. The windows go before the repository manager they were loaded
    // through is destroyed, and then the saved global and the working directory come back.
    void TearDown() override {
        windows.reset();
        manager.Destroy();
        globals.Restore();
        fs::current_path(previousDir);
    }

    // Fails the test non-fatally when no window has the name. A window of another class comes back
    // as null without any failure, so callers must check the result themselves.
    template <class T>
    T* As(std::string_view name) {
        JCWindow* window = windows->FindWindow(std::string(name));
        EXPECT_NE(window, nullptr) << name;
        return dynamic_cast<T*>(window);
    }

    fs::path previousDir;
    QRV::JC_REPOSITORY_MANAGER manager;
    QRV::TestKit::GlobalGuard globals;
    QRV::TestKit::NullRenderer renderer;
    QRV::JC_STRING_TABLE strings;
    std::unique_ptr<JCWindowManager> windows;
};

// Each case records whether the window is of its expected class, the ids of all Button5 widgets in
// its tree, and whether it is modal. The class checks run while the array is built, so a missing
// window already fails there.
TEST_F(TitleWindowsContent, EachWindowIsItsClassWithTheButtonsItsCodeAsksFor) {
    const struct {
        std::string_view window;
        bool isItsClass;
        std::set<int32_t> buttons;
        bool modal;
    } cases[] = {
        {Game::ui::kTitle, As<gcWindow_Title>(Game::ui::kTitle) != nullptr, {1, 2, 3}, false},
        {Game::ui::kTitleTop, As<gcWindow_TitleTop>(Game::ui::kTitleTop) != nullptr, {}, false},
        // New, Delete and OK, and no other way out.
        {Game::ui::kPlayers, As<gcWindow_Players>(Game::ui::kPlayers) != nullptr, {5, 6, 8}, true},
        {Game::ui::kPlayersEditBox, As<JCWindow_Editbox>(Game::ui::kPlayersEditBox) != nullptr, {3, 4}, true},
        {Game::ui::kPlayersConfirmDel,
         As<gcWindow_ConfirmEx>(Game::ui::kPlayersConfirmDel) != nullptr,
         {3, 4, 5},
         true},
        {Game::ui::kConfirmExit, As<JCWindow_Confirm>(Game::ui::kConfirmExit) != nullptr, {3, 4}, true},
    };
    // The ASSERT inside this loop returns from the whole test, so the layer checks below run only
    // once every listed window was found.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window));
        EXPECT_TRUE(c.isItsClass);
        const JCWindow* window = windows->FindWindow(std::string(c.window));
        ASSERT_NE(window, nullptr);
        std::set<int32_t> buttons;
        CollectIds(window->gui->rootObject, QRV::GUI_KIND::Button5, buttons);
        EXPECT_EQ(buttons, c.buttons);
        // The modal field is compared as nonzero, so any nonzero value counts as modal.
        EXPECT_EQ(window->modal != 0, c.modal);
    }
    // The greeting stands above the title, the dialogs above both.
    const int title = windows->FindWindow("Title")->layer, top = windows->FindWindow("Title_Top")->layer;
    EXPECT_GT(top, title);
    // Each of the three player dialogs must sit on a strictly higher layer than the greeting. The
    // exit confirmation is not part of this ordering.
    for (std::string_view dialog : {Game::ui::kPlayers, Game::ui::kPlayersEditBox, Game::ui::kPlayersConfirmDel})
        EXPECT_GT(windows->FindWindow(std::string(dialog))->layer, top) << dialog;
    // The deletion question opens over the player list.
    EXPECT_GT(windows->FindWindow("Players_Confirm_Del")->layer, windows->FindWindow("Players")->layer);
}

TEST_F(TitleWindowsContent, PlayerListHoldsNoMoreRowsThanItShows) {
    const gcWindow_Players* players = As<gcWindow_Players>(Game::ui::kPlayers);
    ASSERT_NE(players, nullptr);
    ASSERT_NE(players->list, nullptr);
    ASSERT_NE(players->newButton, nullptr);
    ASSERT_NE(players->deleteButton, nullptr);
    // Rows past the visible count are never drawn, so the limit is the visible count.
    EXPECT_EQ(players->list->GetMaxRows(), static_cast<uint32_t>(players->list->GetVisibleCount()));
    // More than one row, so the list can hold several players.
    EXPECT_GT(players->list->GetMaxRows(), 1u);

    const JCWindow_Editbox* prompt = As<JCWindow_Editbox>(Game::ui::kPlayersEditBox);
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(prompt->lineBox, nullptr);
    // The prompt's line box must cap input at kPlayerNameLimit, the limit the player prompt code
    // uses.
    EXPECT_EQ(prompt->lineBox->maxLength, kPlayerNameLimit);
    EXPECT_NE(prompt->errorLabel, nullptr);
}

TEST_F(TitleWindowsContent, GreetingSettingsNameCatalogueFontsAndTheRewardColour) {
    const gcWindow_TitleTop* top = As<gcWindow_TitleTop>(Game::ui::kTitleTop);
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->anchor, nullptr);
    EXPECT_TRUE(IsCatalogueFont(top->fontBigName)) << top->fontBigName;
    EXPECT_TRUE(IsCatalogueFont(top->fontMedName)) << top->fontMedName;
    // The highlight must be the theme's reward colour with its alpha byte set to 0xFF, fully
    // opaque.
    EXPECT_EQ(top->highlightColor, Theme::Argb(Theme::kReward, 0xFF));
    // The greeting sits above the band's centre and the link one line below it: both on the band.
    EXPECT_LT(top->shiftY, 0.0f);
    // Compared exactly, so the greeting must not be shifted sideways at all.
    EXPECT_EQ(top->shiftX, 0.0f);

    const gcWindow_ConfirmEx* confirm = As<gcWindow_ConfirmEx>(Game::ui::kPlayersConfirmDel);
    ASSERT_NE(confirm, nullptr);
    EXPECT_NE(confirm->textLabel, nullptr);
    EXPECT_TRUE(IsCatalogueFont(confirm->fontName)) << confirm->fontName;
    // The name's line, at the window's position, stands between the question and the buttons.
    EXPECT_LT(PositionY(confirm, 2), 0.0f);
    for (int32_t button : {3, 4}) EXPECT_GT(PositionY(confirm, button), 0.0f) << button;
    EXPECT_EQ(PositionY(confirm, 102), 0.0f);
}

// Each key's text must hold exactly as many '%' characters as expected, and every one must start
// "%s". For "Hello, %s!" both counts are 1. A "%d" or a literal "50%" raises the percent count
// without raising the %s count, so it fails.
TEST_F(TitleWindowsContent, GreetingTextsAreTemplatesOfTheirShape) {
    const struct {
        std::string_view key;
        int stringConversions;
    } cases[] = {{Game::ui::kHelloProfileKey, 1}, {Game::ui::kHelloKey, 0}, {Game::ui::kProfileChangeKey, 0}};
    for (const auto& c : cases) {
        const std::string text = strings.Find(std::string(c.key));
        SCOPED_TRACE(text);
        // A text identical to its key fails, so a key whose entry only repeats the key is caught.
        EXPECT_NE(text, c.key);
        int percents = 0, textConversions = 0;
        // The search resumes one past each hit, so "%%" counts as two percents. A compare of
        // length 2 at the last character sees only "%", so a trailing percent is counted but never
        // as "%s".
        for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
            ++percents;
            textConversions += text.compare(at, 2, "%s") == 0 ? 1 : 0;
        }
        EXPECT_EQ(percents, c.stringConversions);
        EXPECT_EQ(textConversions, c.stringConversions);
    }
}

// Needs no loaded content, so it is a plain TEST that only checks the names the title screens use
// against the shared lists.
TEST(TitleScreenNames, EveryNameTheScreensAskForIsInTheSharedLists) {
    // A linear search. Taking the list as auto& lets one lambda serve both kWindowNames and
    // kStringKeys.
    auto listed = [](std::string_view name, auto& list) {
        for (std::string_view entry : list)
            if (entry == name) return true;
        return false;
    };
    for (std::string_view name :
         {Game::ui::kTitle, Game::ui::kTitleTop, Game::ui::kPlayers, Game::ui::kPlayersEditBox,
          Game::ui::kPlayersConfirmDel, Game::ui::kConfirmExit, Game::ui::kOptions, Game::ui::kFadeTransition})
        EXPECT_TRUE(listed(name, Game::ui::kWindowNames)) << name;
    for (std::string_view key : {Game::ui::kHelloProfileKey, Game::ui::kHelloKey, Game::ui::kProfileChangeKey})
        EXPECT_TRUE(listed(key, Game::ui::kStringKeys)) << key;
}

}  // namespace
