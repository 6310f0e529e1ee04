/*
 * Tests a window's life cycle: how the root element's attributes become transition types, times,
 * layer and modality, how placements are computed and walked through during show and hide, the
 * order of hooks and callbacks, and how input, sounds, bots and resources behave around
 * transitions. Each test builds a probe window through Make, which loads it from XML, places its
 * transforms and clears the shared journal. The test then drives it with Show, Hide and
 * fixed-length frames and checks the journal entries and fields the probe exposes.
 */
#include "engine/windows/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/bots/object_base.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/transform.h"
#include "engine/gui/gui_button5.h"
#include "engine/gui/gui_label.h"
#include "tests/engine/windows/window_test_support.h"

namespace QRV::WindowTest {
namespace {

// Frames of 1/8 s: a 0.5 s transition takes exactly four.
constexpr float kEighth = 0.125f;

// Fixture whose journal collects the probe window's hook and callback entries in the order they
// ran, so that tests can compare whole sequences.
class JCWindowTest : public WindowSceneTest {
protected:
    // Content must be loaded after the base scene is set up, before any test builds a window.
    void SetUp() override {
        WindowSceneTest::SetUp();
        LoadContent();
    }
    // A probe window loaded from the root element's attributes and children, and placed.
    std::unique_ptr<ProbeWindow> Make(const std::string& attributes, const std::string& children = "") {
        // The probe writes to this fixture's journal, so entries from every window a test makes
        // land in one list.
        auto window = std::make_unique<ProbeWindow>(&journal);
        window->Load(Xml("<Window " + attributes + ">" + children + "</Window>"));
        window->PlaceTransforms();
        // Entries logged while loading and placing are dropped, so each test's journal starts with
        // what it triggers itself.
        journal.clear();
        return window;
    }
    // Reduces a transform to its position so that placements compare as exact pairs.
    static std::pair<float, float> At(const JS_TRANSFORM3& t) { return {t.positionX, t.positionY}; }
    static std::pair<float, float> Pair(float x, float y) { return {x, y}; }
    // True if any journal entry equals the given text; order and repeats are ignored.
    bool Logged(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }

    Journal journal;
};

// Each row gives the expected open and close types, show and hide times, layer and modality for
// one attribute string. The rows show that an open type of SH_MOMENTAL leaves the show time at its
// 0.5 default, that the hide time follows the show time unless given, and that an empty time reads
// as 0. A lower-case or unknown type name gives type 6, and _layer wins over layer.
TEST_F(JCWindowTest, RootAttributes) {
    const struct {
        const char* attributes;
        int32_t open, close;
        float show, hide;
        int32_t layer;
        uint8_t modal;
    } cases[] = {
        {R"(_typeOpen="SH_MOMENTAL" _timeShow="2")", 0, 3, 0.5f, 0.5f, 0, 0},
        {R"(_typeOpen="SH_FADE" _timeShow="2")", 1, 3, 2.0f, 2.0f, 0, 0},
        {R"(_typeOpen="SH_FADE" _timeShow="2" _timeHide="1")", 1, 3, 2.0f, 1.0f, 0, 0},
        {R"(_typeClose="SH_MOMENTAL" _timeShow="2" _timeHide="1")", 3, 0, 2.0f, 2.0f, 0, 0},
        {R"(_timeShow="0.25")", 3, 3, 0.25f, 0.25f, 0, 0},  // the default open type reads it
        {R"(_timeShow="")", 3, 3, 0.0f, 0.0f, 0, 0},
        {R"(_typeOpen="sh_fade" _typeClose="SH_SPIN")", 6, 6, 0.5f, 0.5f, 0, 0},
        {R"(_layer="7" layer="4")", 3, 3, 0.5f, 0.5f, 7, 0},
        {R"(layer="4")", 3, 3, 0.5f, 0.5f, 4, 0},
        {R"(_modal="")", 3, 3, 0.5f, 0.5f, 0, 0},
        {R"(_modal="yes")", 3, 3, 0.5f, 0.5f, 0, 1},
    };
    // The trace names the attribute string in any failure, since every row runs in one test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto window = Make(c.attributes);
        EXPECT_EQ(window->openType, c.open);
        EXPECT_EQ(window->closeType, c.close);
        EXPECT_FLOAT_EQ(window->showTime, c.show);
        EXPECT_FLOAT_EQ(window->hideTime, c.hide);
        EXPECT_EQ(window->layer, c.layer);
        EXPECT_EQ(window->modal, c.modal);
    }
    // Name and both delays are read unchanged; the delays are not tied to the show time.
    const auto named = Make(R"(_name="Options" _delayShow="0.5" _delayHide="0.25")");
    EXPECT_EQ(named->name, "Options");
    EXPECT_FLOAT_EQ(named->showDelay, 0.5f);
    EXPECT_FLOAT_EQ(named->hideDelay, 0.25f);
}

// Checks the three placements for each combination of types and position modes. With the default
// position the rest point is 512, 384, and moves start or end 768 away vertically or 1024 away
// horizontally. The fraction row puts 0.25 and 0.5 at 256, 384. Fades, spins and momental closes
// never leave the rest point, even with a fractional _position.
TEST_F(JCWindowTest, Placements) {
    const struct {
        const char* attributes;
        std::pair<float, float> start, rest, end;
    } cases[] = {
        {R"(_typeOpen="SH_MOVE_DOWN" _typeClose="SH_MOVE_DOWN")", {512, -384}, {512, 384}, {512, 1152}},
        {R"(_typeOpen="SH_MOVE_UP" _typeClose="SH_MOVE_UP")", {512, 1152}, {512, 384}, {512, -384}},
        {R"(_typeOpen="SH_MOVE_LEFT" _typeClose="SH_MOVE_LEFT")", {1536, 384}, {512, 384}, {-512, 384}},
        {R"(_typeOpen="SH_MOVE_RIGHT" _typeClose="SH_MOVE_RIGHT")", {-512, 384}, {512, 384}, {1536, 384}},
        {R"(_typeOpen="SH_FADE" _typeClose="SH_MOMENTAL")", {512, 384}, {512, 384}, {512, 384}},
        {R"(_typeOpen="SH_SPIN" _typeClose="SH_FADE" _position="0.1 0.1")", {512, 384}, {512, 384}, {512, 384}},
        // Fractions of the screen.
        {R"(_typePos="FRACTIONS" _position="0.25 0.5" _typeClose="SH_MOVE_RIGHT")",
         {256, -384},
         {256, 384},
         {768, 384}},
        // Pixels: fades stand at the pixel position and moves go from and to it.
        {R"(_typePos="POS_IN_PIX" _position="100 200" _typeOpen="SH_FADE" _typeClose="SH_MOMENTAL")",
         {100, 200},
         {100, 200},
         {100, 200}},
        {R"(_typePos="POS_IN_PIX" _position="100 200")", {100, -200}, {100, 200}, {100, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto window = Make(c.attributes);
        EXPECT_EQ(At(window->startPlacement), c.start);
        EXPECT_EQ(At(window->restPlacement), c.rest);
        EXPECT_EQ(At(window->endPlacement), c.end);
        // The window is placed at its start before any show.
        EXPECT_EQ(At(*window->windowTransform), c.start);

        // A whole show and hide: at rest while shown, back at the start afterwards.
        window->Show(false);
        // Eight frames of 0.125 s are 1 s, twice the default half-second transition, so the show
        // has finished.
        Frames(*window, 8, kEighth);
        EXPECT_EQ(At(*window->windowTransform), c.rest);
        window->Hide(false);
        Frames(*window, 8, kEighth);
        // After the hide the window is closed and back at its start placement, ready for the next
        // show.
        EXPECT_EQ(window->closed, 1);
        EXPECT_EQ(At(*window->windowTransform), c.start);
    }
}

// A show logs its begin hook, its begin callback, its started hook and its started callback in
// that order, before any frame runs. The shown pair comes only on the fourth 0.125 s frame, when
// the 0.5 s has run.
TEST_F(JCWindowTest, ShowAndHideRunTheirHooksAndCallbacksInOrder) {
    const auto window = Make("");
    window->WatchCallbacks();
    window->Show(false);
    EXPECT_EQ(journal,
              (Journal{"Probe.OnShowBegin", "Probe.cbShowBegin", "Probe.OnShowStarted", "Probe.cbShowStarted"}));
    EXPECT_EQ(window->shown, 1);
    EXPECT_EQ(window->animating, 1);

    journal.clear();
    Frames(*window, 3, kEighth);
    EXPECT_TRUE(journal.empty());
    Frames(*window, 1, kEighth);
    EXPECT_EQ(journal, (Journal{"Probe.OnShown", "Probe.cbShown"}));
    EXPECT_EQ(window->animating, 0);
    Frames(*window, 2, kEighth);
    // Frames after the end leave the window at rest.
    EXPECT_EQ(At(*window->windowTransform), Pair(512, 384));

    // Showing a shown window changes nothing.
    journal.clear();
    window->Show(false);
    EXPECT_TRUE(journal.empty());

    window->Hide(false);
    EXPECT_EQ(journal,
              (Journal{"Probe.OnHideBegin", "Probe.cbHideBegin", "Probe.OnHideStarted", "Probe.cbHideStarted"}));
    journal.clear();
    // During the hide Update returns 2. The direct Update call and three more frames are enough to
    // finish the hide.
    EXPECT_EQ(window->Update(), 2);
    Frames(*window, 3, kEighth);
    EXPECT_EQ(journal, (Journal{"Probe.OnHidden", "Probe.cbHidden"}));
    EXPECT_EQ(window->closed, 1);
    EXPECT_EQ(window->shown, 0);
    EXPECT_EQ(window->animating, 0);
    // A closed window's Update returns 0, and the default type leaves it at 512, -384.
    EXPECT_EQ(window->Update(), 0);
    EXPECT_EQ(At(*window->windowTransform), Pair(512, -384));

    // Hiding a hidden window changes nothing.
    journal.clear();
    window->Hide(false);
    EXPECT_TRUE(journal.empty());
}

// With a show delay of 0.25 s, an instant show and a momental show both park the window at -1000,
// -1000. After one 0.125 s frame it is still parked and OnShown has not run. After the second
// frame it is at rest and OnShown has run.
TEST_F(JCWindowTest, InstantAndMomentalShowsParkTheWindowUntilTheDelayHasRun) {
    for (const char* attributes : {R"(_delayShow="0.25")", R"(_typeOpen="SH_MOMENTAL" _delayShow="0.25")"}) {
        SCOPED_TRACE(attributes);
        const auto window = Make(attributes);
        // The default-type row is shown with the instant flag; the momental row is shown without
        // it.
        window->Show(std::string(attributes).find("MOMENTAL") == std::string::npos);
        EXPECT_EQ(At(*window->windowTransform), Pair(-1000, -1000));
        Frames(*window, 1, kEighth);
        EXPECT_EQ(At(*window->windowTransform), Pair(-1000, -1000));
        EXPECT_FALSE(Logged("Probe.OnShown"));
        Frames(*window, 1, kEighth);
        EXPECT_EQ(At(*window->windowTransform), Pair(512, 384));
        EXPECT_TRUE(Logged("Probe.OnShown"));
        journal.clear();
    }
}

// A fade drives the widget's alpha from 0 to 1 over the six frames. A fade-out leaves it under
// 0.5.
TEST_F(JCWindowTest, FadesCarryTheTreesAlphaAndAShowWithoutFadeMakesItOpaque) {
    const auto window = Make(R"(_typeOpen="SH_FADE" _typeClose="SH_FADE")");
    GuiTest::ScriptedWidget* widget = window->AddWidget(1, 0, 0, 10, 10);
    window->Show(false);
    EXPECT_FLOAT_EQ(widget->alpha, 0.0f);
    Frames(*window, 3, kEighth);
    EXPECT_GT(widget->alpha, 0.0f);
    EXPECT_LT(widget->alpha, 1.0f);
    Frames(*window, 3, kEighth);
    EXPECT_FLOAT_EQ(widget->alpha, 1.0f);

    window->Hide(false);
    Frames(*window, 6, kEighth);
    EXPECT_EQ(window->closed, 1);
    EXPECT_LT(widget->alpha, 0.5f);

    // Shown again by a move, and instantly: it must be seen.
    window->openType = WindowShow::MoveUp;
    // After the fade-out, a show by a move must restore full alpha at once, or the moving window
    // would stay invisible.
    window->Show(false);
    EXPECT_FLOAT_EQ(widget->alpha, 1.0f);
    // The window is hidden instantly and its alpha forced to 0. The instant show that follows must
    // still make the widget opaque.
    window->Hide(true);
    Frames(*window, 1, kEighth);
    widget->alpha = 0.0f;
    window->Show(true);
    EXPECT_FLOAT_EQ(widget->alpha, 1.0f);
}

// A hide two frames into a show replaces it. A second hide logs nothing more.
TEST_F(JCWindowTest, AHideDuringAShowDropsTheShowAndAHideDuringAHideChangesNothing) {
    const auto window = Make("");
    window->WatchCallbacks();
    window->Show(false);
    Frames(*window, 2, kEighth);
    window->Hide(false);
    const size_t logged = journal.size();
    window->Hide(false);
    EXPECT_EQ(journal.size(), logged);
    // Where the show's sleep would have ended it.
    Frames(*window, 2, kEighth);
    EXPECT_FALSE(Logged("Probe.OnShown") || Logged("Probe.cbShown"));
    EXPECT_TRUE(window->IsHiding());
    // Eight frames after the hide began it has finished, and its hidden hook and callback have
    // each run exactly once.
    Frames(*window, 6, kEighth);
    EXPECT_EQ(window->closed, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Probe.OnHidden"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Probe.cbHidden"), 1);
}

// With a show time of 0 the background takes its end colour on Show itself, before any frame, and
// the window is at rest after one frame. The end colour 255 10 20 30 packs in that order as
// 0xFF0A141E.
TEST_F(JCWindowTest, AZeroTimePlacesTheWindowAndTheBackgroundColourAtOnce) {
    const auto window =
        Make(R"(_timeShow="0")", R"(<background START_COLOR="0 0 0 0" END_COLOR="255 10 20 30">back.png</background>)");
    window->Show(false);
    EXPECT_EQ(window->background->vertices[0].color, 0xFF0A141Eu);
    Frames(*window, 1, kEighth);
    EXPECT_EQ(At(*window->windowTransform), Pair(512, 384));
    EXPECT_TRUE(Logged("Probe.OnShown"));

    window->Hide(false);
    // Hiding with time 0 jumps back to the start colour 0 0 0 0 at once.
    EXPECT_EQ(window->background->vertices[0].color, 0x00000000u);
    Frames(*window, 1, kEighth);
    EXPECT_EQ(window->closed, 1);

    // With a time the colour tweens from the start colour.
    window->showTime = 0.5f;
    // With a 0.5 s show the colour starts at the start colour. After two frames it lies between
    // the two colours, and after six it has reached the end colour.
    window->Show(false);
    EXPECT_EQ(window->background->vertices[0].color, 0x00000000u);
    Frames(*window, 2, kEighth);
    EXPECT_NE(window->background->vertices[0].color, 0x00000000u);
    EXPECT_NE(window->background->vertices[0].color, 0xFF0A141Eu);
    Frames(*window, 4, kEighth);
    EXPECT_EQ(window->background->vertices[0].color, 0xFF0A141Eu);
}

// Input arriving while the window fades in is taken, so nothing behind the window sees it. It is
// never passed to the widget under the pointer.
TEST_F(JCWindowTest, InputDuringATransitionIsTakenButReachesNoWidget) {
    const auto window = Make(R"(_typeOpen="SH_FADE")");
    GuiTest::ScriptedWidget* widget = window->AddWidget(4, 0, 0, 100, 100, GUI_EVENT::Press);
    widget->answersMoves = true;
    int answers = 0;
    widget->onAnswer = [&] { ++answers; };
    window->Show(false);
    Point(10, 10);
    Down();
    // A press answers with the shared taken marker, whose id is -1 and code 0, rather than with a
    // widget's event.
    JS_GUI_EVENT* taken = window->OnMouseDown(VK_LBUTTON);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken, JCWindow::TakenMarker());
    EXPECT_EQ(taken->id, -1);
    EXPECT_EQ(taken->code, 0);
    Up();
    // Release and move return null during the transition, and the widget's answer count stays 0.
    EXPECT_EQ(window->OnMouseUp(VK_LBUTTON), nullptr);
    EXPECT_EQ(window->OnMouseMove(), nullptr);
    EXPECT_EQ(answers, 0);

    // Once four frames have finished the fade, a press reaches the widget. The window returns the
    // widget's event and keeps it as its last event.
    Frames(*window, 4, kEighth);
    Down();
    EXPECT_EQ(window->OnMouseDown(VK_LBUTTON), widget->Record());
    EXPECT_EQ(window->lastEvent, widget->Record());
    EXPECT_EQ(answers, 1);
}

// Each release over a button logs the control sound, then the button hook, then the click
// callback. The sound comes from the sounds list by id.
TEST_F(JCWindowTest, ClicksReportTheControlSoundTheButtonAndTheClickInOrder) {
    const auto window = Make("", R"(<sounds><item id="5" sound="ding"/><item id="6">dong</item>
                                    <item id="5" sound="ding2"/></sounds>)");
    window->WatchCallbacks();
    window->AddWidget(5, 0, 0, 10, 10);
    window->AddWidget(6, 10, 0, 20, 10);
    window->AddWidget(7, 20, 0, 30, 10);
    window->Show(true);
    Frames(*window, 1, kEighth);
    journal.clear();
    // Widget 5 has two sound entries and logs the later one, ding2. Widget 6 takes its sound from
    // the item text. Widget 7 has no entry and logs an empty name.
    for (int x : {5, 15, 25}) {
        Point(x, 5);
        Up();
        EXPECT_NE(window->OnMouseUp(VK_LBUTTON), nullptr);
    }
    EXPECT_EQ(journal, (Journal{"Probe.cbControlSound ding2", "Probe.OnButton 5", "Probe.cbClick 5",
                                "Probe.cbControlSound dong", "Probe.OnButton 6", "Probe.cbClick 6",
                                "Probe.cbControlSound ", "Probe.OnButton 7", "Probe.cbClick 7"}));

    // A widget that reports a click on the press: the button only.
    journal.clear();
    // This widget reports a Click on the press, which logs only the button hook, with no sound and
    // no click callback.
    window->AddWidget(8, 30, 0, 40, 10, GUI_EVENT::Click, true);
    Point(35, 5);
    Down();
    window->OnMouseDown(VK_LBUTTON);
    EXPECT_EQ(journal, (Journal{"Probe.OnButton 8"}));
}

// OnSecond runs when the frame times add up to a second. Frames of 0.4 s reach 1.2 s on the third
// frame and log it once.
TEST_F(JCWindowTest, OnSecondOncePerAccumulatedSecond) {
    const auto window = Make("");
    window->logSeconds = true;
    window->Show(true);
    Frames(*window, 1, 0.0f);
    journal.clear();
    // The first two frames of 0.4 s make only 0.8 s, so nothing is logged yet.
    Frames(*window, 2, 0.4f);
    EXPECT_TRUE(journal.empty());
    Frames(*window, 1, 0.4f);
    EXPECT_EQ(journal, Journal{"Probe.OnSecond"});
    // The 0.2 s above the second are lost.
    Frames(*window, 2, 0.4f);
    EXPECT_EQ(journal.size(), 1u);
    // A single 2.5 s frame logs only one more OnSecond, not two.
    Frames(*window, 1, 2.5f);
    EXPECT_EQ(journal.size(), 2u);
}

// An unload asked for during a hide is deferred. The window stays loaded with unloadPending set,
// and unloads when the hide finishes, logging OnUnloadResources right after OnHidden.
TEST_F(JCWindowTest, AnUnloadDuringAHideRunsWhenItFinishes) {
    const auto window = Make("", "<background>back.png</background>");
    window->LoadResources();
    EXPECT_EQ(window->loaded, 1);
    EXPECT_TRUE(window->background->HasTexture());
    window->Show(true);
    Frames(*window, 1, kEighth);
    window->Hide(false);
    journal.clear();
    window->UnloadResources(false);
    EXPECT_EQ(window->loaded, 1);
    EXPECT_EQ(window->unloadPending, 1);
    // Four frames complete the 0.5 s hide, which also runs the pending unload and drops the
    // background texture.
    Frames(*window, 4, kEighth);
    EXPECT_EQ(window->loaded, 0);
    EXPECT_FALSE(window->background->HasTexture());
    EXPECT_EQ(journal, (Journal{"Probe.OnHidden", "Probe.OnUnloadResources"}));
}

// Counts its messages and notes its destruction.
class CountingBot : public JC_BASE {
public:
    // The flag is owned by the test, so the bot's destruction can be checked after the window is
    // gone.
    explicit CountingBot(bool* destroyed) : destroyed(destroyed) {}
    ~CountingBot() override { *destroyed = true; }
    // Only pointer presses are recorded: the button comes from the first float and a second copy
    // from the data pointer's value. Every message returns 0.
    int32_t Message(int32_t messageId, float a, float, float, void* data) override {
        if (messageId == MSG::PointerPressed) {
            button = static_cast<int32_t>(a);
            buttonData = static_cast<int32_t>(reinterpret_cast<intptr_t>(data));
        }
        return 0;
    }
    bool* destroyed;
    int32_t button = 0;
    int32_t buttonData = 0;
};

// Bots added to windowBots are destroyed with the window. A borrowed bot is not destroyed, but it
// still receives the window's messages while the window lives.
TEST_F(JCWindowTest, BorrowedBotsAreHandedBackNotDeleted) {
    bool ownedGone = false, borrowedGone = false;
    auto* owned = new CountingBot(&ownedGone);
    auto borrowed = std::make_unique<CountingBot>(&borrowedGone);
    {
        const auto window = Make("");
        window->windowBots.Add(owned);
        window->AddBorrowedBot(borrowed.get());
        window->Show(true);
        Frames(*window, 1, kEighth);
        Down(VK_RBUTTON);
        // A right-button press reaches the borrowed bot as PointerPressed, with VK_RBUTTON both as
        // the button argument and as the data value.
        window->OnMouseDown(VK_RBUTTON);
        EXPECT_EQ(borrowed->button, VK_RBUTTON);
        EXPECT_EQ(borrowed->buttonData, VK_RBUTTON);
    }
    EXPECT_TRUE(ownedGone);
    EXPECT_FALSE(borrowedGone);
}

// All six bot descriptions are kept at load. Bots are built from them on show, which gives four
// for the widgets present.
TEST_F(JCWindowTest, XmlBotsAreBuiltForTheWidgetsTheyName) {
    const auto window = Make("", R"(<bots>
        <bot><param key="type" value="show"/><param key="gui" value="3|4|99"/></bot>
        <bot><param key="type" value="hide"/><param key="gui" value="3"/><param key="time" value="1"/></bot>
        <bot><param key="type" value="move"/><param key="gui" value="4"/></bot>
        <bot><param key="type" value="animation"/><param key="gui" value="3"/></bot>
        <bot><param key="type" value="move"/></bot>
        <bot><param key="type" value="spin"/><param key="gui" value="3"/></bot>
      </bots>)");
    window->AddWidget(3, 0, 0, 1, 1);
    window->AddWidget(4, 0, 0, 1, 1);
    ASSERT_EQ(window->botDescriptions.size(), 6u);
    window->Show(false);
    EXPECT_EQ(window->xmlBots.Count(), 4u);
    window->Hide(true);
    Frames(*window, 1, kEighth);
    window->Show(false);
    // Showing again after an instant hide leaves four XML bots, not eight.
    EXPECT_EQ(window->xmlBots.Count(), 4u);
}

// Loading builds the widget tree under the window transform, a background from its element, and
// the colour settings.
TEST_F(JCWindowTest, LoadBuildsTheTreeOnTheWindowTheBackgroundAndTheSettings) {
    const auto window = Make(R"(_name="W" _typeOpen="SH_FADE")", R"(
        <GUI>
          <BUTTON5 ID="3" TEXTURE="button.png"><POSITION>10 20</POSITION></BUTTON5>
          <WLABEL ID="2" FONT="label.xml" FONT_TEXTURE="atlas.png" TEXT="AB"/>
        </GUI>
        <background START_COLOR="128 1 2 3" SIZE="300 200">back.png</background>
        <SETTINGS/>)");
    auto* button = dynamic_cast<JC_GUI_BUTTON5*>(window->gui->rootObject->FindChildById(3));
    ASSERT_NE(button, nullptr);
    EXPECT_NE(dynamic_cast<JC_GUI_WLABEL*>(window->gui->rootObject->FindChildById(2)), nullptr);
    // The tree hangs on the window transform.
    const JS_TRANSFORM3 absolute = GetAbsolute(*button->transform);
    // The button's local 10, 20 adds to the window's rest point 512, 384.
    EXPECT_FLOAT_EQ(absolute.positionX, 522.0f);
    EXPECT_FLOAT_EQ(absolute.positionY, 404.0f);

    ASSERT_NE(window->background, nullptr);
    EXPECT_EQ(window->startColor, 0x80010203u);
    // With no END_COLOR the end colour is opaque white. The vertices start at START_COLOR 128 1 2
    // 3, which packs as 0x80010203.
    EXPECT_EQ(window->endColor, 0xFFFFFFFFu);
    EXPECT_EQ(window->background->vertices[0].color, 0x80010203u);
    EXPECT_FLOAT_EQ(window->background->width, 300.0f);
    EXPECT_EQ(At(*window->background->transform), Pair(512, 384));
    // The pivot is half the 300-pixel width, so the background centres on the window's position.
    EXPECT_FLOAT_EQ(window->background->transform->pivotX, 150.0f);

    // Textures and quads exist only after LoadResources; Load alone builds the tree.
    window->LoadResources();
    EXPECT_NE(button->Quad(), nullptr);
    EXPECT_TRUE(window->background->HasTexture());

    // The hooks: the tree, then the lower-case settings before the upper-case ones; none without.
    journal.clear();
    auto logged = std::make_unique<ProbeWindow>(&journal);
    logged->Load(Xml(R"(<W><settings/><SETTINGS/><GUI/></W>)"));
    // The tree hook runs first. Only one LoadSettings entry is logged, and it names the lower-case
    // settings element.
    EXPECT_EQ(journal, (Journal{"Probe.OnGuiLoaded", "Probe.LoadSettings settings"}));
    journal.clear();
    // A root with no children runs no hooks at all.
    logged->Load(Xml(R"(<W/>)"));
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace QRV::WindowTest
