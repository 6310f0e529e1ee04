/*
 * Tests the gameplay control set and two helpers: gcSplitMessage, which cuts script messages on
 * "::", and gcControl_ButtonHint::CellOf, which maps a hint count to a cell of a five-wide digit
 * sheet. ControlTestKit::ControlScene builds hint, store, reset-selection, tool-switch and pause
 * controls over a window manager, an event dispatcher and a delegate. Tests drive them with Start
 * or Build, with presses, moves and releases at screen points, with fixed frames, game events and
 * text messages. They then read back positions, UVs, colours, blocking and which windows are
 * shown. Press and Release return kTaken when a control consumes the input and 0 otherwise, and
 * delegate.controls collects the control ids reported to the delegate.
 */
#include "game/gameplay/control_set.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/gui/gui_checkbox_ios.h"
#include "engine/gui/gui_label.h"
#include "game/data/game_events.h"
#include "game/gameplay/message_tokens.h"
#include "tests/game/gameplay/control_test_kit.h"

namespace {

using ControlTestKit::kBlue;
using ControlTestKit::kGreen;
using ControlTestKit::kRed;

// An empty string gives no tokens at all, not one empty token.
TEST(ControlMessageSplitTest, CutsAtTheTwoCharacterDelimiterOnly) {
    // "a:::b" gives "a" and ":b", so the leftmost "::" wins; "a::::b" leaves an empty token
    // between the two delimiters.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {"control", {"control"}},
        {"hint::visible::true", {"hint", "visible", "true"}},
        {"a:b::c", {"a:b", "c"}},
        {"a:::b", {"a", ":b"}},
        {"a::", {"a", ""}},
        {"::a", {"", "a"}},
        {"a::::b", {"a", "", "b"}},
    };
    for (const auto& [text, tokens] : cases) EXPECT_EQ(gcSplitMessage(text), tokens) << text;
}

// Cells run row-major five to a row; negative counts give cell 0 and counts past the last cell
// stop there. With two rows, count 12 ends on index 9, which is (4,1); with three rows, 12 lands
// on (2,2).
TEST(ControlHintCellTest, CountsPickTheirCellAndStopAtTheLast) {
    // count, rows, column, row
    const std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> cases = {
        {0, 2, 0, 0},  {1, 2, 1, 0},  {4, 2, 4, 0},  {5, 2, 0, 1},  {6, 2, 1, 1},   {8, 2, 3, 1},
        {9, 2, 4, 1},  {10, 2, 4, 1}, {12, 2, 4, 1}, {-3, 2, 0, 0}, {4, 1, 4, 0},   {5, 1, 4, 0},
        {12, 1, 4, 0}, {12, 3, 2, 2}, {7, 0, 4, 0},  {14, 3, 4, 2}, {100, 3, 4, 2},
    };
    // A rows value of 0 gives the same cell as one row in the case shown: count 7 gives (4,0).
    for (const auto& [count, rows, column, row] : cases) {
        int32_t c = -1, r = -1;
        gcControl_ButtonHint::CellOf(count, rows, c, r);
        EXPECT_EQ(std::make_pair(c, r), std::make_pair(column, row)) << "count " << count << " rows " << rows;
    }
}

class ControlSetTest : public ControlTestKit::ControlScene {
protected:
    // The UV rectangle the hint button's quad shows.
    std::tuple<float, float, float, float> HintUVs() const {
        // Vertices 0 and 2 are taken as opposite corners of the quad, giving the shown rectangle.
        const QRV::JS_VERTEX* v = set->Hint().ButtonSprite().vertices;
        return {v[0].u, v[0].v, v[2].u, v[2].v};
    }
    // On the screen: the control's place plus the button's own.
    float HintY() const { return set->Hint().Transform().positionY + set->Hint().ButtonSprite().transform->positionY; }
    // The store's button offset is added to the control's own position, as HintY does for the
    // hint.
    float StoreY() const { return set->Store().Transform().positionY + set->Store().Button()->transform->positionY; }
    uint32_t ResetColor() const { return set->ResetSelection().Sprite().vertices[0].color; }
};

// With a 5x2 digit sheet each cell is 0.2 wide and 0.5 high. Counts above 9 show cell 9: count 12
// gives u 0.8, v 0.5.
TEST_F(ControlSetTest, TheHintDigitShowsEachCountFromOneToTwelve) {
    Start(1);
    const gcControl_ButtonHint& hint = set->Hint();
    EXPECT_FLOAT_EQ(hint.ButtonSprite().width, 50.0f);
    EXPECT_FLOAT_EQ(hint.ButtonSprite().height, 50.0f);
    for (int32_t count = 1; count <= 12; ++count) {
        set->SetHintCount(count);
        const int32_t index = std::min(count, 9);
        const float u = static_cast<float>(index % 5) * 0.2f, v = static_cast<float>(index / 5) * 0.5f;
        const auto [u0, v0, u1, v1] = HintUVs();
        EXPECT_FLOAT_EQ(u0, u) << count;
        EXPECT_FLOAT_EQ(v0, v) << count;
        EXPECT_FLOAT_EQ(u1, u + 0.2f) << count;
        EXPECT_FLOAT_EQ(v1, v + 0.5f) << count;
    }
}

// Start(2) shows the hint at y 300; 350 is where it sits after leaving.
TEST_F(ControlSetTest, AHintPressUsesTheHintOnlyWhenTheButtonHasLeft) {
    Start(2);
    EXPECT_FLOAT_EQ(HintY(), 300.0f);
    // Not over the button, the right button: nothing.
    EXPECT_EQ(Press(800, 300), 0);
    // The third argument picks a mouse button other than the default, and that press is ignored.
    EXPECT_EQ(Press(900, 300, 2), 0);
    EXPECT_EQ(Press(910, 310), gcControl_Base::kTaken);
    EXPECT_TRUE(set->Hint().IsBlocked());
    EXPECT_TRUE(set->Hint().IsUsePending());
    // The slide takes 0.5 s: four frames of 0.1 s leave it on the way.
    Frames(4);
    EXPECT_EQ(hintUses, 0);
    EXPECT_GT(HintY(), 300.0f);
    EXPECT_LT(HintY(), 350.0f);
    EXPECT_EQ(Press(900, 330), 0) << "blocked while it leaves";
    Frames(4);
    // The use is counted only once the slide ends, after eight frames.
    EXPECT_EQ(hintUses, 1);
    EXPECT_FLOAT_EQ(HintY(), 350.0f);
    EXPECT_FALSE(set->Hint().IsBlocked());
}

// The same count arriving again after a use means the board picked no cell, so the button must
// come back lit and pressable.
TEST_F(ControlSetTest, WithNoCellToPickTheSameCountBringsTheButtonBack) {
    Start(3);
    ASSERT_EQ(Press(900, 300), gcControl_Base::kTaken);
    Frames(8);
    ASSERT_EQ(hintUses, 1);
    // The board found no cell: the count stays, and it is given again.
    set->SetHintCount(3);
    // The count is set to the same 3 it had before the press.
    Frames(8);
    EXPECT_FLOAT_EQ(HintY(), 300.0f);
    // The glow must be at its shown colour again, not left faded.
    EXPECT_EQ(set->Hint().Glow().vertices[0].color, gcControl_ButtonHint::kGlowShown);
    EXPECT_EQ(Press(900, 300), gcControl_Base::kTaken);
}

TEST_F(ControlSetTest, AHintEarnedAfterStartingWithNoneIsUsable) {
    // A restart starts the level (LevelStarted) before the controls are activated again.
    ASSERT_TRUE(Build());
    set->SetHintCount(0);
    dispatcher.Send<>(gcEvent::LevelStarted);
    set->ActivateAll();
    Frames(8);
    // With no hints, the button rests at its hidden y.
    EXPECT_FLOAT_EQ(HintY(), 350.0f);
    EXPECT_EQ(Press(900, 350), 0);
    set->SetHintCount(1);
    Frames(8);
    EXPECT_EQ(Press(900, 300), gcControl_Base::kTaken);
}

// The store sits hidden at y 340 and slides to 300 only while the hint count is 0.
TEST_F(ControlSetTest, TheStoreButtonSlidesInAtZeroHintsAndOpensTheShop) {
    Start(2);
    EXPECT_FLOAT_EQ(StoreY(), 340.0f);
    EXPECT_FALSE(set->Store().IsLive());
    MoveTo(900, 340);
    EXPECT_EQ(Press(900, 340), 0);
    EXPECT_FALSE(Shown("Shop"));

    // Three frames in, the store must be between its two places, so it slides rather than jumps.
    set->SetHintCount(0);
    Frames(3);
    EXPECT_GT(StoreY(), 300.0f);
    EXPECT_LT(StoreY(), 340.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(StoreY(), 300.0f);
    MoveTo(900, 300);
    EXPECT_EQ(Press(900, 300), gcControl_Base::kTaken);
    EXPECT_TRUE(Shown("Shop"));

    // Any count above 0 sends the store back to 340.
    set->SetHintCount(4);
    Frames(8);
    EXPECT_FLOAT_EQ(StoreY(), 340.0f);
}

// Build(false) builds without the shop window, so a store press must not be taken.
TEST_F(ControlSetTest, TheStorePressDoesNothingWithoutTheShopWindow) {
    ASSERT_TRUE(Build(false));
    StartLevel(0);
    MoveTo(900, 300);
    EXPECT_EQ(Press(900, 300), 0);
}

// Start(0) begins with no hints, so the store is live and the hint is not.
TEST_F(ControlSetTest, OnlyTheLiveControlsAreDrawn) {
    Start(0);
    // count, hint drawn, store drawn
    for (const auto& [count, hintDrawn, storeDrawn] : {std::tuple{0, false, true}, std::tuple{2, true, false}}) {
        // After each count, eight frames let both slides finish before drawing.
        set->SetHintCount(count);
        Frames(8);
        const auto hint = DrawnVertices([&] { set->Hint().Render(); });
        const auto store = DrawnVertices([&] { set->Store().Render(); });
        EXPECT_EQ(!hint.empty(), hintDrawn) << count;
        EXPECT_EQ(!store.empty(), storeDrawn) << count;
    }
    // Visibility messages take "false" or "0" to hide and "1" to show.
    Message("hint::visible::false");
    EXPECT_TRUE(DrawnVertices([&] { set->Hint().Render(); }).empty());
    Message("reset_selection::visible::0");
    EXPECT_TRUE(DrawnVertices([&] { set->ResetSelection().Render(); }).empty());
    Message("reset_selection::visible::1");
    EXPECT_FALSE(DrawnVertices([&] { set->ResetSelection().Render(); }).empty());
}

// The reset button's colour is red while unlit, green once lit and blue while focused; each change
// takes a few frames to reach.
TEST_F(ControlSetTest, TheResetButtonLightsFocusesResetsAndOtherwiseShowsItsNotice) {
    Start(1);
    EXPECT_EQ(ResetColor(), kRed);
    // Unlit: a release over it shows the notice, which goes again once shown.
    EXPECT_EQ(Release(900, 420), 0);
    // A release over the unlit button shows the notice and reports nothing to the delegate.
    EXPECT_TRUE(Shown("GP_FeedBack_Reset"));
    Frames(3);
    EXPECT_FALSE(Shown("GP_FeedBack_Reset"));
    // After three frames the notice is gone and its cbShown flag is cleared too.
    EXPECT_FALSE(windows.FindWindow("GP_FeedBack_Reset")->cbShown);
    EXPECT_TRUE(delegate.controls.empty());

    // The first selected cell of a picture (100) lights the button.
    dispatcher.Send<gcElement*, int32_t>(gcEvent::FirstCellSelected, nullptr, 100);
    EXPECT_TRUE(set->ResetSelection().IsLit());
    Frames(4);
    EXPECT_EQ(ResetColor(), kGreen);
    // Lit but not focused: a release is not taken.
    EXPECT_EQ(Release(900, 420), 0);
    // Hovering gives the focus that a release needs.
    MoveTo(900, 420);
    EXPECT_TRUE(set->ResetSelection().IsFocused());
    Frames(4);
    EXPECT_EQ(ResetColor(), kBlue);
    MoveTo(100, 100);
    EXPECT_FALSE(set->ResetSelection().IsFocused());
    // 939,459 must still be over the button, so the release is taken and control id 4 is reported.
    MoveTo(939, 459);
    EXPECT_EQ(Release(939, 459), gcControl_Base::kTaken);
    EXPECT_EQ(delegate.controls, std::vector<int32_t>{4});
    EXPECT_FALSE(set->ResetSelection().IsLit());
    Frames(4);
    EXPECT_EQ(ResetColor(), kRed);
    EXPECT_FALSE(Shown("GP_FeedBack_Reset"));

    // A level start leaves it unlit.
    dispatcher.Send<gcElement*, int32_t>(gcEvent::FirstCellSelected, nullptr, 101);
    // An empty first cell (101) is sent here, and then a level start must leave the button unlit
    // and red.
    Frames(2);
    dispatcher.Send<>(gcEvent::LevelStarted);
    EXPECT_FALSE(set->ResetSelection().IsLit());
    EXPECT_EQ(ResetColor(), kRed);
}

// The square tool reads as true, and each level start must turn it back on and report control id
// 0.
TEST_F(ControlSetTest, EveryLevelStartsWithTheSquareTool) {
    Start(1);
    EXPECT_TRUE(set->GetCheckModeState());
    for (int32_t level = 0; level < 3; ++level) {
        Message("check_mode::tool::false");
        Frames(8);
        EXPECT_FALSE(set->GetCheckModeState());
        delegate.controls.clear();
        dispatcher.Send<>(gcEvent::LevelStarted);
        EXPECT_TRUE(set->GetCheckModeState());
        EXPECT_EQ(delegate.controls, std::vector<int32_t>{0});
    }
}

TEST_F(ControlSetTest, APressOnTheSwitchFlipsTheToolAndTellsTheDelegate) {
    Start(1);
    // The label below it was a key of the string table.
    auto* label = dynamic_cast<QRV::JC_GUI_WLABEL*>(set->CheckMode().Gui().rootObject->FindChildById(3));
    // FindChildById(3) must find the label.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), L"Tool");
    ASSERT_NE(dynamic_cast<QRV::JC_GUI_CHECKBOX_IOS*>(set->CheckMode().Switch()), nullptr);

    // The switch sits at 512,200; a press flips the tool to false and reports id 0.
    EXPECT_EQ(Press(512, 200), gcControl_Base::kTaken);
    EXPECT_FALSE(set->GetCheckModeState());
    EXPECT_EQ(delegate.controls, std::vector<int32_t>{0});
    Frames(8);
    Message("check_mode::is_block::true");
    // While blocked, the press is not taken and the tool stays as it was.
    EXPECT_EQ(Press(512, 200), 0);
    EXPECT_FALSE(set->GetCheckModeState());
    Message("check_mode::is_block::false");
    EXPECT_EQ(Press(512, 200), gcControl_Base::kTaken);
    EXPECT_TRUE(set->GetCheckModeState());
}

// Restarting a level in the middle of a slide must not shift the positions the buttons slide to.
TEST_F(ControlSetTest, ShownPositionsStayOverTenLevelStarts) {
    Start(2);
    const gcPoint hint = set->Hint().ShownPosition(), store = set->Store().ShownPosition();
    for (int32_t level = 0; level < 10; ++level) {
        // Each level ends in the middle of a slide, with the other count.
        set->SetHintCount(level % 2 == 0 ? 0 : 3);
        // Two frames put both buttons mid-slide before the level is torn down.
        Frames(2);
        set->DeactivateAll();
        StartLevel(level % 2 == 0 ? 2 : 0);
        EXPECT_FLOAT_EQ(set->Hint().ShownPosition().y, hint.y) << level;
        EXPECT_FLOAT_EQ(set->Store().ShownPosition().y, store.y) << level;
        // After StartLevel, each button stands at the place its new count calls for, without
        // sliding.
        EXPECT_FLOAT_EQ(HintY(), level % 2 == 0 ? 300.0f : 350.0f) << level;
        EXPECT_FLOAT_EQ(StoreY(), level % 2 == 0 ? 340.0f : 300.0f) << level;
    }
    // After ten restarts, both slides still run between the original places.
    set->SetHintCount(1);
    Frames(8);
    EXPECT_FLOAT_EQ(HintY(), 300.0f);
    EXPECT_FLOAT_EQ(StoreY(), 340.0f);
    set->SetHintCount(0);
    Frames(8);
    EXPECT_FLOAT_EQ(StoreY(), 300.0f);
}

// Entries follow the id order of Controls(): the hint is id 1, the store id 3 and the reset button
// id 4.
TEST_F(ControlSetTest, BlockingMessagesReachAllOrOneControl) {
    Start(1);
    struct Case {
        const char* message;
        std::vector<bool> blocked;  // by id
    };
    // An unnamed message reaches every control; a named one reaches only that control. "true" and
    // "1" block, "false" and "0" unblock, and a message with no value or an unknown name changes
    // nothing.
    const std::vector<Case> cases = {
        {"is_block::true", {true, true, true, true, true}},
        {"is_block::0", {false, false, false, false, false}},
        {"hint::is_block::1", {false, true, false, false, false}},
        {"store::is_block::true", {false, true, false, true, false}},
        {"nobody::is_block::false", {false, true, false, true, false}},
        {"is_block", {false, true, false, true, false}},
        {"", {false, true, false, true, false}},
        {"hint::is_block::false", {false, false, false, true, false}},
        {"reset_selection::is_block::yes", {false, false, false, true, false}},
        {"is_block::false", {false, false, false, false, false}},
    };
    // Messages apply in order, so each expected vector builds on the one before.
    for (const Case& c : cases) {
        Message(c.message);
        std::vector<bool> blocked;
        for (const auto& [id, control] : set->Controls()) blocked.push_back(control->IsBlocked());
        EXPECT_EQ(blocked, c.blocked) << c.message;
    }
}

// With everything blocked, the hint and the switch ignore presses but the pause button still takes
// both press and release.
TEST_F(ControlSetTest, BlockedControlsIgnorePressesButThePauseButtonStillOpensItsMenu) {
    Start(1);
    Message("is_block::true");
    EXPECT_EQ(Press(900, 300), 0);
    EXPECT_EQ(Press(512, 200), 0);
    EXPECT_TRUE(set->GetCheckModeState());
    MoveTo(950, 700);
    EXPECT_EQ(Press(950, 700), gcControl_Base::kTaken);
    EXPECT_EQ(Release(950, 700), gcControl_Base::kTaken);
    EXPECT_TRUE(Shown("GP_Menu"));
    // A level start unblocks every control.
    dispatcher.Send<>(gcEvent::LevelStarted);
    // A level start must clear every block.
    for (const auto& [id, control] : set->Controls()) EXPECT_FALSE(control->IsBlocked()) << id;
}

// Messages with unknown names or unsupported verbs must not change the tool, the delegate or any
// visibility.
TEST_F(ControlSetTest, ScriptsDriveTheResetButtonAndUnknownNamesDoNothing) {
    Start(1);
    // "hint::tool" and "check_mode::focus" name real controls but verbs they do not handle.
    for (const char* message : {"nobody::visible::false", "nobody::tool::false", "hint::tool::false", "nobody::reset",
                                "check_mode::focus::true", "reset_selection::unknown::1"}) {
        Message(message);
        EXPECT_TRUE(set->GetCheckModeState()) << message;
        EXPECT_TRUE(delegate.controls.empty()) << message;
        for (const auto& [id, control] : set->Controls()) EXPECT_TRUE(control->IsVisible()) << message;
    }
    // Scripts can focus the reset button and trigger it as a release would, reporting id 4.
    Message("reset_selection::focus::true");
    EXPECT_TRUE(set->ResetSelection().IsFocused());
    Frames(4);
    EXPECT_EQ(ResetColor(), kBlue);
    Message("reset_selection::reset");
    EXPECT_EQ(delegate.controls, std::vector<int32_t>{4});
    EXPECT_FALSE(set->ResetSelection().IsLit());
    // A control's own text message splits the same way; the switch and the reset button take none.
    set->Hint().OnMessage("hint::visible::false");
    // The hint takes a whole "name::verb::value" string through its own OnMessage.
    EXPECT_FALSE(set->Hint().IsVisible());
    set->ResetSelection().OnMessage("reset_selection::visible::false");
    EXPECT_TRUE(set->ResetSelection().IsVisible());
}

// Build places the switch at 512,200 and the pause button at 950,700.
TEST_F(ControlSetTest, PlacementFollowsTheScreenFractionsOnlyWhenGiven) {
    ASSERT_TRUE(Build());
    EXPECT_FLOAT_EQ(set->CheckMode().Transform().positionX, 512.0f);
    EXPECT_FLOAT_EQ(set->CheckMode().Transform().positionY, 200.0f);
    EXPECT_FLOAT_EQ(set->Pause().Transform().positionX, 950.0f);
    EXPECT_FLOAT_EQ(set->Pause().Transform().positionY, 700.0f);
    // Placing again changes nothing.
    for (const auto& [id, control] : set->Controls()) {
        // Calling UpdatePlacement again must leave every position unchanged.
        const QRV::JS_TRANSFORM3 before = control->Transform();
        control->UpdatePlacement();
        EXPECT_FLOAT_EQ(control->Transform().positionX, before.positionX) << id;
        EXPECT_FLOAT_EQ(control->Transform().positionY, before.positionY) << id;
    }
}

TEST_F(ControlSetTest, LoadingFailsWithoutThePauseButton) {
    // The pause layout here holds only a transform and the reset layout only a time, and Build
    // must fail.
    layouts[2].second = "<pause><TRANSFORM>950 700 0 0 0 0 0 0 0 1 1 1</TRANSFORM></pause>";
    layouts[4].second = "<reset time='0.2'/>";
    EXPECT_FALSE(Build());
}

TEST_F(ControlSetTest, AMissingResetAnimationLeavesTheButtonInert) {
    // The reset layout has a transform but no animation.
    layouts[4].second = "<reset time='0.2'><TRANSFORM>880 400 0 0 0 0 0 0 0 1 1 1</TRANSFORM></reset>";
    Start(1);
    // Without its animation the button is unusable: it stays dark after a first cell, takes no
    // release, shows no notice and draws nothing.
    EXPECT_FALSE(set->ResetSelection().IsUsable());
    dispatcher.Send<gcElement*, int32_t>(gcEvent::FirstCellSelected, nullptr, 100);
    EXPECT_EQ(Release(900, 420), 0);
    EXPECT_FALSE(Shown("GP_FeedBack_Reset"));
    EXPECT_TRUE(DrawnVertices([&] { set->ResetSelection().Render(); }).empty());
}

TEST_F(ControlSetTest, TheToolSwitchLoadsOnce) {
    ASSERT_TRUE(Build());
    // The switch is already loaded by Build, so loading it again returns false.
    EXPECT_FALSE(set->CheckMode().Load());
}

TEST_F(ControlSetTest, AMissingLayoutEndsTheProgramNamingItsKey) {
    ASSERT_TRUE(Build());
    // Points the hint's layout key at a file that does not exist.
    configuration.SetString("hint_button", "absent.xml");
    // Loading must end the process with code 255 and a message naming the key
    // "gameplay.hint_button"; the dot is escaped because the pattern is a regex.
    EXPECT_EXIT(set->Hint().Load(), ::testing::ExitedWithCode(255), "gameplay\\.hint_button");
}

}  // namespace
