/*
 * Tests for JCWindowManager, using probe windows that record their calls in a shared Journal and
 * fire the manager's sound callback. The fixture writes window files and loads them all. It shows
 * windows with momental transitions so one frame finishes them, and it collects each window event
 * and control sound into events. The tests cover layer stacking, draw and click order, modal
 * windows that take input and focus, windows shown during a walk, how far a pointer move reaches,
 * covering under a modal window, queued windows, one close per frame, showing a window twice,
 * deleting mid-walk, loading window lists with translated labels, and required windows that end
 * the program when missing.
 */
#include "engine/windows/window_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/gui_label.h"
#include "engine/resources/load_error.h"
#include "engine/resources/string_table.h"
#include "engine/windows/window_registry.h"
#include "tests/engine/windows/window_test_support.h"

namespace QRV::WindowTest {
namespace {

// The factory registered for TEST_PROBE takes no arguments, so it gets the journal through this
// global. SetUp points it at the fixture's journal before any load, and TearDown sets it back to
// null.
Journal* g_probeJournal = nullptr;

JCWindow* MakeProbe() { return new ProbeWindow(g_probeJournal); }
// Set as the default factory, so a window of an unknown type is made as nothing and skipped. The
// noFactory manager in the list test has no default factory and fails to load the same list.
JCWindow* MakeNothing(const pugi::xml_document&) { return nullptr; }

// Registration runs at static initialisation, and SetUp asserts that it succeeded.
const bool kProbeRegistered = RegisterWindowType("TEST_PROBE", &MakeProbe);

class WindowManagerTest : public WindowSceneTest {
protected:
    void SetUp() override {
        WindowSceneTest::SetUp();
        ASSERT_TRUE(kProbeRegistered);
        g_probeJournal = &journal;
        windows.defaultFactory = &MakeNothing;
        // Each window event and control sound is stored as a string, such as "open.A", "close.A"
        // or "click.B.2". The tests compare these in order.
        windows.soundEvent = Closure<void(std::string)>(this, [](void* test, std::string event) {
            static_cast<WindowManagerTest*>(test)->events.push_back(event);
        });
    }
    void TearDown() override {
        // Windows are deleted before the journal pointer is cleared and before the base scene is
        // torn down.
        windows.DeleteAllWindows();
        g_probeJournal = nullptr;
        WindowSceneTest::TearDown();
    }

    // A probe window file "<name>.xml"; momental transitions unless the attributes say otherwise.
    void PutWindow(const std::string& name, const std::string& attributes = "", const std::string& children = "") {
        // A file named "B" becomes B.xml with _name "B". Extra attributes go after the momental
        // transitions, so they can override them, as _typeClose="SH_FADE" does.
        Put(name + ".xml", R"(<Window _type="TEST_PROBE" _name=")" + name +
                               R"(" _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL" )" + attributes + ">" + children +
                               "</Window>");
        // Remembered so LoadAll loads each window put so far.
        names.push_back(name);
    }
    // Loads the main repository and every window put so far.
    void LoadAll() {
        LoadContent();
        for (const std::string& name : names) ASSERT_NE(windows.LoadWindow(name + ".xml"), nullptr) << name;
        // The journal is cleared after loading, so tests see only what follows.
        journal.clear();
    }
    ProbeWindow* Probe(const std::string& name) { return dynamic_cast<ProbeWindow*>(windows.FindWindow(name)); }
    // Shows a momental window and lets its show finish.
    ProbeWindow* ShowNow(const std::string& name) {
        windows.ShowWindow(name, false);
        Frames(windows, 1);
        return Probe(name);
    }
    std::vector<std::string> StackNames() const {
        std::vector<std::string> out;
        for (const JCWindow* window : windows.Stack()) out.push_back(window->name);
        return out;
    }
    long Count(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }

    Journal journal;
    std::vector<std::string> events;
    std::vector<std::string> names;
    // No string table; the list-loading test sets one in.
    JCWindowManager windows{nullptr};
};

using WindowManagerDeathTest = WindowManagerTest;

// C has layer 1, so it stays on top although opened first. Among equal layers the newest goes
// first, so D lands between C and B. Drawing runs bottom up: A, B, D, C.
TEST_F(WindowManagerTest, LayersStackAboveOpeningOrder) {
    PutWindow("A");
    PutWindow("B");
    PutWindow("C", R"(_layer="1")");
    PutWindow("D");
    LoadAll();
    ShowNow("C");
    ShowNow("A");
    ShowNow("B");
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"C", "B", "A"}));
    ShowNow("D");
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"C", "D", "B", "A"}));
    EXPECT_EQ(events, (std::vector<std::string>{"open.C", "open.A", "open.B", "open.D"}));

    journal.clear();
    windows.Draw();
    EXPECT_EQ(journal, (Journal{"A.Draw", "B.Draw", "D.Draw", "C.Draw"}));

    // The later of equal layers gets the mouse first.
    Probe("A")->AddWidget(1, 0, 0, 100, 100);
    // A and B have widgets over the same spot. The click reaches only B, and a click where no
    // widget lies returns false.
    Probe("B")->AddWidget(2, 0, 0, 100, 100);
    events.clear();
    EXPECT_TRUE(Click(windows, 50, 50));
    EXPECT_EQ(events, (std::vector<std::string>{"click.B.2"}));
    EXPECT_EQ(Count("A.OnButton 1"), 0);
    EXPECT_EQ(Count("B.OnButton 2"), 1);
    EXPECT_FALSE(Click(windows, 500, 500));
}

// High has layer 5, so it stays above the modal window M. M takes every press, wherever it lands.
TEST_F(WindowManagerTest, AModalWindowTakesAllInputAndTheFocusBelowIt) {
    PutWindow("A");
    PutWindow("High", R"(_layer="5")");
    PutWindow("M", R"(_modal="1")");
    LoadAll();
    ProbeWindow* a = ShowNow("A");
    a->AddWidget(1, 0, 0, 100, 100);
    ShowNow("High");
    ProbeWindow* m = ShowNow("M");
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"High", "M", "A"}));
    // The layers are sorted before the focus walk: the window above the modal one keeps the focus.
    EXPECT_EQ(Probe("High")->focused, 1);
    // The focus walk stops at the modal window. A, below it, loses focus exactly once.
    EXPECT_EQ(m->focused, 1);
    EXPECT_EQ(a->focused, 0);
    EXPECT_EQ(Count("A.OnDeactivate"), 1);

    events.clear();
    // Both clicks are reported as taken, yet A's button and the events list hear nothing.
    EXPECT_TRUE(Click(windows, 50, 50));
    EXPECT_TRUE(Click(windows, 500, 500));
    Down();
    EXPECT_TRUE(windows.OnMouseDown(VK_LBUTTON));
    EXPECT_EQ(Count("A.OnButton 1"), 0);
    EXPECT_TRUE(events.empty());

    // Once M closes, A gets its focus back with one OnActivate, and its button is reached again.
    m->Hide(false);
    Frames(windows, 1);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"High", "A"}));
    EXPECT_EQ(a->focused, 1);
    EXPECT_EQ(Count("A.OnActivate"), 1);
    EXPECT_TRUE(Click(windows, 50, 50));
    EXPECT_EQ(Count("A.OnButton 1"), 1);
}

// Windows shown inside a walk join the stack but play no part in the walk already running.
TEST_F(WindowManagerTest, WindowsShownDuringAWalkEnterAfterIt) {
    PutWindow("A");
    PutWindow("B");
    PutWindow("C");
    PutWindow("D", R"(_modal="1")");
    PutWindow("E");
    LoadAll();
    ProbeWindow* a = ShowNow("A");
    a->AddWidget(1, 0, 0, 100, 100);
    Probe("B")->AddWidget(2, 0, 0, 100, 100);
    int cMoves = 0;
    Probe("C")->onMouseMove = [&] { ++cMoves; };

    // From a button handler inside the release walk: B does not get that release.
    a->onButton = [&](int32_t) { windows.ShowWindow("B", true); };
    // B's widget lies under the click, but B was shown during the release walk, so it gets
    // nothing.
    EXPECT_TRUE(Click(windows, 50, 50));
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(Count("B.OnButton 2"), 0);
    EXPECT_EQ(Count("A.OnButton 1"), 1);
    Frames(windows, 1);

    // From a move inside the move walk: the walk goes on over the windows it began with.
    int aMoves = 0;
    a->onMouseMove = [&] { ++aMoves; };
    int bMoves = 0;
    Probe("B")->onMouseMove = [&] {
        ++bMoves;
        windows.ShowWindow("C", true);
    };
    // B's move shows C. A still hears the move, and C hears nothing until the next walk.
    Point(500, 500);
    windows.OnMouseMove();
    EXPECT_EQ(bMoves, 1);
    EXPECT_EQ(aMoves, 1);
    EXPECT_EQ(cMoves, 0);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"C", "B", "A"}));
    Probe("B")->onMouseMove = nullptr;

    // From the focus walk that a modal window starts.
    Probe("D")->onActivate = [&] { windows.ShowWindow("E", true); };
    // The modal window D's activation shows E, which ends up on top.
    windows.ShowWindow("D", true);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"E", "D", "C", "B", "A"}));
}

// A pointer move goes down every window, however many report, until it reaches the first modal
// window. The call returns whether any widget answered.
TEST_F(WindowManagerTest, AMoveReachesEveryWindowDownToTheFirstModalOne) {
    PutWindow("Below");
    PutWindow("M", R"(_modal="1")");
    PutWindow("Screen");
    PutWindow("Bar");
    LoadAll();
    ShowNow("Below");
    ShowNow("Screen");
    ShowNow("Bar");
    ASSERT_EQ(StackNames(), (std::vector<std::string>{"Bar", "Screen", "Below"}));
    Journal heard;
    for (const char* name : {"Bar", "Screen", "Below", "M"}) {
        Probe(name)->onMouseMove = [&heard, name] { heard.push_back(name); };
    }
    // The side bar reports the pointer leaving its button; the screen below must still learn
    // that the pointer came onto its control.
    Probe("Bar")->AddWidget(1, 0, 0, 100, 100, GUI_EVENT::Leave)->answersMoves = true;
    // Bar's widget covers 0-100 and reports leaving; Screen's covers 0-200 and reports entering.
    // At (500, 500) neither answers, so the move returns false.
    GuiTest::ScriptedWidget* control = Probe("Screen")->AddWidget(2, 0, 0, 200, 200, GUI_EVENT::Enter);
    control->answersMoves = true;
    const struct {
        int32_t x, y;
        bool taken;
        Journal heard;
    } cases[] = {
        {50, 50, true, {"Bar", "Screen", "Below"}},     // both report
        {150, 150, true, {"Bar", "Screen", "Below"}},   // only the screen reports
        {500, 500, false, {"Bar", "Screen", "Below"}},  // nobody reports
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        heard.clear();
        Point(c.x, c.y);
        EXPECT_EQ(windows.OnMouseMove(), c.taken);
        EXPECT_EQ(heard, c.heard);
    }

    // A modal window ends the walk after itself, reported or not.
    ShowNow("M");
    // M has no widget, yet the move is taken and goes no further than M.
    ASSERT_EQ(StackNames(), (std::vector<std::string>{"M", "Bar", "Screen", "Below"}));
    heard.clear();
    Point(500, 500);
    EXPECT_TRUE(windows.OnMouseMove());
    EXPECT_EQ(heard, (Journal{"M"}));
}

// No press reaches a window under a modal one: its widgets are covered (they show no hover) until
// the modal window goes, and a window shown under a modal one is covered from its opening.
TEST_F(WindowManagerTest, WindowsUnderAModalOneAreCoveredUntilItCloses) {
    // Bar's layer 1 lies below M's layer 2, so Bar is covered from its first showing.
    PutWindow("Screen");
    PutWindow("Bar", R"(_layer="1")");
    PutWindow("M", R"(_modal="1" _layer="2")");
    LoadAll();
    ShowNow("Screen");
    ProbeWindow* screen = Probe("Screen");
    GuiTest::ScriptedWidget* control = screen->AddWidget(2, 0, 0, 200, 200, GUI_EVENT::Enter);
    // A paged grid among the window bots hears it too (message 57).
    struct CoverBot : JC_BASE {
        // Sets covered from a PointerCovered message's first argument: nonzero while covered.
        int32_t Message(int32_t id, float a, float, float, void*) override {
            if (id == MSG::PointerCovered) covered = a != 0.0f;
            return 0;
        }
        bool covered = false;
    } bot;
    // The bot lives on the test's stack, so it is taken back before the test returns, ahead of
    // window deletion in TearDown.
    screen->AddBorrowedBot(&bot);
    const auto covered = [&](const char* name) { return Probe(name)->gui->rootObject->IsCovered(); };
    const struct {
        const char* step;
        std::function<void()> act;
        bool screen, bar, modal;
    } steps[] = {
        {"alone", [] {}, false, false, false},
        {"a modal window over it", [&] { ShowNow("M"); }, true, false, false},
        {"a window shown under the modal one", [&] { ShowNow("Bar"); }, true, true, false},
        {"the modal window closes",
         [&] {
             // Three frames let M finish leaving and the windows below be uncovered.
             Probe("M")->Hide(false);
             Frames(windows, 3);
         },
         false, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(covered("Screen"), s.screen);
        EXPECT_EQ(control->IsCovered(), s.screen);
        EXPECT_EQ(bot.covered, s.screen);
        EXPECT_EQ(covered("Bar"), s.bar);
        EXPECT_EQ(covered("M"), s.modal);
    }
    screen->RemoveBorrowedBot(&bot);
}

// An unknown name is not queued, so the queue holds 3. The next queued window shows in the frame
// after the previous one has gone, and the events alternate open and close.
TEST_F(WindowManagerTest, QueuedWindowsComeOneAfterAnother) {
    PutWindow("A");
    PutWindow("B");
    PutWindow("C");
    LoadAll();
    windows.QueueWindow("A");
    windows.QueueWindow("B");
    windows.QueueWindow("C");
    windows.QueueWindow("Nobody");
    EXPECT_EQ(windows.Queue().size(), 3u);
    Frames(windows, 1);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A"}));
    for (const char* next : {"B", "C"}) {
        windows.Stack().front()->Hide(false);
        Frames(windows, 1);
        EXPECT_EQ(StackNames(), (std::vector<std::string>{next}));
    }
    windows.Stack().front()->Hide(false);
    Frames(windows, 1);
    EXPECT_TRUE(windows.Stack().empty());
    EXPECT_TRUE(windows.Queue().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"open.A", "close.A", "open.B", "close.B", "open.C", "close.C"}));
}

TEST_F(WindowManagerTest, AWindowTakenOutOfTheQueueNeverComesUp) {
    PutWindow("A");
    PutWindow("B");
    PutWindow("C");
    LoadAll();
    windows.QueueWindow("A");
    windows.QueueWindow("B");
    windows.QueueWindow("C");
    Frames(windows, 1);
    // A waiting window leaves the queue; one not queued is no change.
    EXPECT_TRUE(windows.RemoveFromQueue(Probe("B")));
    EXPECT_FALSE(windows.RemoveFromQueue(Probe("B")));
    EXPECT_FALSE(windows.RemoveFromQueue(nullptr));
    windows.Stack().front()->Hide(false);
    Frames(windows, 1);
    // B was removed, so C follows A.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"C"}));
    // The first entry (the one shown) taken out: the next comes at once.
    windows.QueueWindow("A");
    // C is the entry being shown. Removing it lets A come next frame, while C stays on the stack,
    // leaving A alone in the queue.
    EXPECT_TRUE(windows.RemoveFromQueue(Probe("C")));
    Frames(windows, 1);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(windows.Queue().size(), 1u);
}

// Two windows hidden in the same frame leave one per frame, top first. The update walk stops at
// the leaving window, so Low, below it, is not updated in either frame. It is updated again only
// in the third frame.
TEST_F(WindowManagerTest, OneWindowLeavesPerFrameAndTheWalkStopsThere) {
    PutWindow("Low", R"(_layer="-1")");
    PutWindow("A");
    PutWindow("B");
    LoadAll();
    ProbeWindow* low = ShowNow("Low");
    ShowNow("A");
    ShowNow("B");
    events.clear();
    Probe("A")->Hide(false);
    Probe("B")->Hide(false);
    const int lowUpdates = low->updates;
    Frames(windows, 1);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A", "Low"}));
    EXPECT_EQ(low->updates, lowUpdates);  // below the window that closed: not updated this frame
    Frames(windows, 1);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Low"}));
    EXPECT_EQ(events, (std::vector<std::string>{"close.B", "close.A"}));
    Frames(windows, 1);
    EXPECT_EQ(low->updates, lowUpdates + 1);
}

TEST_F(WindowManagerTest, ShowingAShownOrHidingWindowReturnsItAsItIs) {
    // A fading close lasts many frames, so the window can be shown while it is still hiding.
    PutWindow("A", R"(_typeClose="SH_FADE")");
    LoadAll();
    ProbeWindow* a = ShowNow("A");
    journal.clear();
    EXPECT_EQ(windows.ShowWindow("A", false), a);
    EXPECT_TRUE(journal.empty());
    a->Hide(false);
    // It stays hiding, and 60 frames let the fade finish.
    EXPECT_EQ(windows.ShowWindow("A", false), a);
    EXPECT_TRUE(a->IsHiding());
    Frames(windows, 60);
    EXPECT_TRUE(windows.Stack().empty());

    EXPECT_EQ(windows.ShowWindow("Nobody", false), nullptr);
    EXPECT_EQ(windows.FindWindow("Nobody"), nullptr);
    // Once closed, a window is no longer shown but is still known to the manager.
    EXPECT_EQ(windows.FindShownWindow("A"), nullptr);
    EXPECT_EQ(windows.FindWindow("A"), a);
}

TEST_F(WindowManagerTest, AWindowShownAgainBeforeItsCloseWasNoticedStandsOnTheStackOnce) {
    PutWindow("A");
    LoadAll();
    ProbeWindow* a = ShowNow("A");
    // Shows A again from its own hidden callback, and A still stands on the stack only once.
    a->onHidden = [&] { windows.ShowWindow("A", true); };
    a->Hide(false);
    Frames(windows, 1);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A"}));
}

TEST_F(WindowManagerTest, DeletingEveryWindowEmptiesThePendingListToo) {
    PutWindow("A");
    PutWindow("B");
    PutWindow("C");
    LoadAll();
    ProbeWindow* a = ShowNow("A");
    a->AddWidget(1, 0, 0, 100, 100);
    // B and C wait in the pending list until the release walk ends.
    a->onButton = [&](int32_t) {
        windows.ShowWindow("B", true);
        windows.ShowWindow("C", true);
    };
    // The first opening after the walk deletes everything, with C still waiting.
    windows.soundEvent = Closure<void(std::string)>(&windows, [](void* manager, std::string event) {
        // Deleting every window while B opens and C is still pending leaves the stack, the pending
        // list and the window list empty.
        if (event == "open.B") static_cast<JCWindowManager*>(manager)->DeleteAllWindows();
    });
    Click(windows, 50, 50);
    EXPECT_TRUE(windows.Stack().empty());
    EXPECT_TRUE(windows.Pending().empty());
    EXPECT_TRUE(windows.Windows().empty());
}

TEST_F(WindowManagerTest, TheSoundCallbackGetsWindowEventsAndControlSounds) {
    std::vector<std::string> heard;
    windows.SetSoundCallback(Closure<void(std::string)>(
        &heard, [](void* list, std::string sound) { static_cast<std::vector<std::string>*>(list)->push_back(sound); }));
    // Widget 5 is given the sound "ding", which plays between the open event and the click event.
    PutWindow("A", "", R"(<sounds><item id="5" sound="ding"/></sounds>)");
    LoadAll();
    ShowNow("A")->AddWidget(5, 0, 0, 100, 100);
    Click(windows, 50, 50);
    EXPECT_EQ(heard, (std::vector<std::string>{"open.A", "ding", "click.A.5"}));
}

TEST_F(WindowManagerTest, LoadingAListSkipsUnknownTypesAndLocalisesLabels) {
    JC_STRING_TABLE table;
    const std::string strings =
        "<Workbook><Worksheet><Table>"
        "<Row><Cell><Data>greet</Data></Cell><Cell><Data>Hello</Data></Cell></Row>"
        "</Table></Worksheet></Workbook>";
    ASSERT_TRUE(table.LoadFromMemory(strings.data(), strings.size()));
    windows.stringTable = &table;
    // Elements other than w are skipped, and so is odd.xml, whose type nobody registered. The
    // windows keep the list's order.
    Put("list.xml", R"(<windows><w file="one.xml"/><w file="odd.xml"/><note/><w file="two.xml"/></windows>)");
    Put("one.xml", R"(<W _type="TEST_PROBE" _name="One"><GUI>
                        <WLABEL ID="2" FONT="label.xml" FONT_TEXTURE="atlas.png" TEXT="greet"/>
                        <WLABEL ID="3" FONT="label.xml" FONT_TEXTURE="atlas.png" TEXT="plain"/>
                      </GUI></W>)");
    Put("odd.xml", R"(<W _type="TEST_NOBODY" _name="Odd"/>)");
    Put("two.xml", R"(<W _type="TEST_PROBE" _name="Two"/>)");
    LoadContent();

    JCWindowManager noFactory(&table);
    EXPECT_FALSE(noFactory.LoadWindows("list.xml"));

    EXPECT_TRUE(windows.LoadWindows("list.xml"));
    ASSERT_EQ(windows.Windows().size(), 2u);
    EXPECT_EQ(windows.Windows()[0]->name, "One");
    EXPECT_EQ(windows.Windows()[1]->name, "Two");
    EXPECT_EQ(windows.Windows()[0]->manager, &windows);
    const auto label = [&](int32_t id) {
        // A label whose TEXT is a key in the table is shown translated. Any other text stays as
        // written.
        return static_cast<JC_GUI_WLABEL*>(windows.Windows()[0]->gui->rootObject->FindChildById(id))->GetText();
    };
    EXPECT_EQ(label(2), L"Hello");
    EXPECT_EQ(label(3), L"plain");
}

// A window that must be there and is not ends the program naming the file named after it, whether
// that file's window carries another name or was of a type nobody knows; without such a file the
// name itself is named. A loaded window passes.
TEST_F(WindowManagerDeathTest, ARequiredWindowThatIsMissingEndsTheProgramNamingItsFile) {
    // Title.xml loads a window named Other, so "Title" is missing. Packs.xml has an unknown type
    // and yields null. Help has no file at all, so the name itself is what the message carries.
    Put("Title.xml", R"(<Window _type="TEST_PROBE" _name="Other" _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL"/>)");
    Put("Packs.xml", R"(<Window _type="NO_SUCH_TYPE" _name="Packs"/>)");
    Put("Levels.xml",
        R"(<Window _type="TEST_PROBE" _name="Levels" _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL"/>)");
    LoadContent();
    ASSERT_NE(windows.LoadWindow("Title.xml"), nullptr);
    ASSERT_EQ(windows.LoadWindow("Packs.xml"), nullptr);
    ASSERT_NE(windows.LoadWindow("Levels.xml"), nullptr);
    struct Case {
        const char* name;
        const char* named;
    };
    const Case cases[] = {
        {"Title", "\"Title\\.xml\""},
        {"Packs", "\"Packs\\.xml\""},
        {"Help", "\"Help\""},
    };
    for (const Case& c : cases) {
        // The expected message is a regular expression, so the dot is escaped and the quotes must
        // be there.
        EXPECT_EXIT(windows.RequireWindow(c.name), ::testing::ExitedWithCode(kLoadErrorExitCode), c.named) << c.name;
    }
    // Levels is loaded under its own name, and Other is found by name though its file is
    // Title.xml. Neither call exits.
    windows.RequireWindow("Levels");
    windows.RequireWindow("Other");
}

TEST_F(WindowManagerDeathTest, AMissingListOrWindowFileEndsTheProgram) {
    Put("list.xml", R"(<windows><w file="gone.xml"/></windows>)");
    LoadContent();
    // A missing list, or a window file it names, ends the program with kLoadErrorExitCode, and the
    // message names that file.
    EXPECT_EXIT(windows.LoadWindows("nolist.xml"), ::testing::ExitedWithCode(kLoadErrorExitCode), "nolist.xml");
    EXPECT_EXIT(windows.LoadWindows("list.xml"), ::testing::ExitedWithCode(kLoadErrorExitCode), "gone.xml");
}

}  // namespace
}  // namespace QRV::WindowTest
