/*
 * Tests the tutorial controller with two fake window types registered by name: one that acts as a
 * tutorial step and one that does not. The fixture writes pack and tutorial window files through
 * the base scene test's Put, then loads content, scans packs and loads the controller with a
 * platform postfix, in that order. The tests cover which files count for the chosen variant, the
 * name order of each level's steps, and the current key, index and step. They also cover restarts,
 * indices past the end, windows renamed away, and steps waiting in the window queue.
 */
#include "game/data/tutorial_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/property_map.h"
#include "engine/windows/window_registry.h"
#include "game/data/packs.h"
#include "game/data/tutorial_step.h"
#include "tests/engine/windows/window_test_support.h"

namespace {

using QRV::WindowTest::WindowSceneTest;

// A step window that counts its restarts and reads "is_in_stack" from its settings.
class TutorialControllerTestStep : public JCWindow, public JITutorialStep {
public:
    // The queue test writes its steps with is_in_stack set to 1, and those are the steps it
    // expects to wait behind another window.
    bool IsInStack() const override { return inStack; }
    // Showing the index that is already current calls this: the restart test expects one restart
    // after showing index 0 twice.
    void RestartStep() override { ++restarts; }
    // A missing is_in_stack key leaves the step out of the stack, the same as a zero value.
    void LoadSettings(const pugi::xml_node& settings) override {
        JCPropertyMap values;
        values.Load(settings);
        const JSProperty* stack = values.Find("is_in_stack");
        inStack = stack != nullptr && stack->intValue != 0;
    }
    void OnButton(int32_t) override {}

    bool inStack = false;
    int restarts = 0;
};

// A window that is no tutorial step.
class TutorialControllerTestPlain : public JCWindow {
public:
    void OnButton(int32_t) override {}
};

// Registration runs during static initialisation, before any test body. Because of &&, the plain
// type is registered only if the step type was registered first.
const bool kTutorialTypesRegistered =
    RegisterWindowType("TEST_TUTORIAL_STEP", [] { return static_cast<JCWindow*>(new TutorialControllerTestStep()); }) &&
    RegisterWindowType("TEST_TUTORIAL_PLAIN", [] { return static_cast<JCWindow*>(new TutorialControllerTestPlain()); });

class TutorialControllerTest : public WindowSceneTest {
protected:
    void SetUp() override {
        WindowSceneTest::SetUp();
        // A failed registration then fails every test here, instead of showing up later as windows
        // that cannot be created.
        ASSERT_TRUE(kTutorialTypesRegistered);
    }
    void TearDown() override {
        // Windows loaded during the test are deleted before the base fixture tears down its scene.
        windows.DeleteAllWindows();
        WindowSceneTest::TearDown();
    }

    // A pack with one grid item per level file.
    void PutTutorialPack(const std::string& folder, const std::vector<std::string>& levels) {
        // Each level name adds one level file and one grid entry. For example, {"level01",
        // "level02", "level03"} writes three level files and three <level size="5 5"/> items.
        std::string grid = "<pages cols=\"4\" rows=\"1\">";
        for (const std::string& level : levels) {
            Put(folder + "/" + level + ".xml", "<level/>");
            grid += "<level size=\"5 5\"/>";
        }
        Put(folder + "/main/pack_item.xml", "<pack/>");
        Put(folder + "/main/pages.xml", grid + "</pages>");
    }
    // A momental window file in a level's tutorial folder.
    void PutStep(const std::string& folderAndLevel, const std::string& file, const std::string& name,
                 bool inStack = false, const char* type = "TEST_TUTORIAL_STEP") {
        // The first slash splits pack folder from level, so "tutorial01/level01" with "step1.xml"
        // becomes "tutorial01/tutorial/level01/step1.xml".
        const size_t slash = folderAndLevel.find('/');
        Put(folderAndLevel.substr(0, slash) + "/tutorial/" + folderAndLevel.substr(slash + 1) + "/" + file,
            std::string("<Window _type=\"") + type + "\" _name=\"" + name +
                "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\"><settings><param key=\"is_in_stack\" "
                "value=\"" +
                (inStack ? "1" : "0") + "\"/></settings></Window>");
    }
    // A plain window in the main repository, for queue tests.
    void PutBlocker(const std::string& name) {
        // Written at the repository root as name.xml, which is the path that
        // LoadWindow("Blocker.xml") looks up.
        Put(name + ".xml", "<Window _type=\"TEST_TUTORIAL_PLAIN\" _name=\"" + name +
                               "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\"/>");
    }
    // Packs can be scanned only after the content is loaded, and the controller needs the scanned
    // packs, so these three calls keep this order.
    void LoadTutorials(const std::string& postfix = "_pc") {
        LoadContent();
        packs.Scan("pack_item.xml");
        controller.Load(packs, &windows, postfix);
    }
    TutorialControllerTestStep* Step(const std::string& name) {
        // Yields null both for a name the manager does not know and for a window that is not a
        // step.
        return dynamic_cast<TutorialControllerTestStep*>(windows.FindWindow(name));
    }
    std::vector<std::string> StackNames() const {
        std::vector<std::string> out;
        for (const JCWindow* window : windows.Stack()) out.push_back(window->name);
        return out;
    }

    // Declared before the controller, so it is destroyed after it; the controller keeps a pointer
    // to this manager from Load on.
    JCWindowManager windows{nullptr};
    JCPacks packs;
    gcTutorialController controller;
};

// Traced cases: with "_pc", a file without a postfix or ending in "_pc" is kept, with or without
// ".xml". "_mobile" and "_pcx" are refused. A "tutorial_1" folder is refused whatever the file
// name. With an empty postfix, only the file without a postfix stays.
TEST(TutorialControllerVariantTest, TheWholeKeyDecidesTheVariant) {
    struct Case {
        const char* key;
        const char* postfix;
        bool kept;
    };
    const Case cases[] = {
        {"tutorial01/tutorial/level01 step1.xml", "_pc", true},
        {"tutorial01/tutorial/level01 step2_pc.xml", "_pc", true},
        {"tutorial01/tutorial/level01 step2_mobile.xml", "_pc", false},
        {"tutorial01/tutorial/level01 step2_pcx.xml", "_pc", false},
        {"tutorial01/tutorial/level01 step2_pc", "_pc", true},
        {"tutorial_1/tutorial/level01 step1.xml", "_pc", false},
        {"tutorial_1/tutorial/level01 step1_pc.xml", "_pc", false},
        {"tutorial01/tutorial/level01 step2_pc.xml", "", false},
        {"tutorial01/tutorial/level01 step1.xml", "", true},
    };
    for (const Case& c : cases) {
        // The key and postfix are streamed so a failure names the case.
        EXPECT_EQ(gcTutorialController::BelongsToVariant(c.key, c.postfix), c.kept) << c.key << " " << c.postfix;
    }
}

// step1.xml holds t1b and step2_pc.xml holds t1a, yet the list reads {t1a, t1b}: steps are ordered
// by window name, not file name.
TEST_F(TutorialControllerTest, StepsOfTheVariantInNameOrderNonStepsLeftOut) {
    PutTutorialPack("tutorial01", {"level01", "level02", "level03"});
    PutStep("tutorial01/level01", "step1.xml", "t1b");
    PutStep("tutorial01/level01", "step2_pc.xml", "t1a");
    PutStep("tutorial01/level01", "step2_mobile.xml", "t1c");
    PutStep("tutorial01/level02", "step1.xml", "t2plain", false, "TEST_TUTORIAL_PLAIN");
    PutTutorialPack("tutorial_1", {"level01"});
    PutStep("tutorial_1/level01", "step1.xml", "u1");
    PutStep("tutorial_1/level01", "step1_pc.xml", "u2");

    // Stderr is captured to check the warning for the plain window found in a tutorial folder.
    testing::internal::CaptureStderr();
    LoadTutorials();
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("\"t2plain\" is no tutorial step"), std::string::npos) << warnings;

    // Only tutorial01.level01 has an entry: level02's only window is no step, and the tutorial_1
    // pack fails the variant check.
    EXPECT_EQ(controller.Tutorials().size(), 1u);
    ASSERT_EQ(controller.Tutorials().count("tutorial01.level01"), 1u);
    EXPECT_EQ(controller.Tutorials().at("tutorial01.level01"), (std::vector<std::string>{"t1a", "t1b"}));
    // Each loaded step is given the controller that loaded it.
    EXPECT_EQ(Step("t1a")->GetTutorialController(), &controller);
    EXPECT_EQ(windows.FindWindow("t1c"), nullptr);
    EXPECT_EQ(windows.FindWindow("u1"), nullptr);

    // Keys take the form "pack.level".
    controller.ShowStep("tutorial01.level01", 0);
    Frames(windows, 1);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"t1a"}));
    EXPECT_EQ(controller.GetCurrentKey(), "tutorial01.level01");
    EXPECT_EQ(controller.GetCurrentIndex(), 0u);
    EXPECT_EQ(controller.GetCurrentStep(), Step("t1a"));
    // A level without a tutorial only closes what is shown.
    controller.ShowStep("tutorial01.level02", 0);
    Frames(windows, 2);
    EXPECT_TRUE(StackNames().empty());
    EXPECT_EQ(controller.GetCurrentStep(), nullptr);
}

TEST_F(TutorialControllerTest, RestartNextPastTheEndAndAnUnknownWindow) {
    PutTutorialPack("tutorial01", {"level01"});
    PutStep("tutorial01/level01", "a.xml", "s01");
    PutStep("tutorial01/level01", "b.xml", "s02");
    PutStep("tutorial01/level01", "c.xml", "s03");
    LoadTutorials();
    const std::string key = "tutorial01.level01";

    controller.ShowStep(key, 0);
    Frames(windows, 1);
    // Showing the same index again restarts the step in place rather than stacking it a second
    // time.
    controller.ShowStep(key, 0);
    Frames(windows, 1);
    EXPECT_EQ(Step("s01")->restarts, 1);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"s01"}));

    controller.ShowStep(key, 1);
    Frames(windows, 2);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"s02"}));
    // Moving to another index does not count as a restart of the step left behind.
    EXPECT_EQ(Step("s01")->restarts, 1);

    // Past the end: the shown step goes, nothing is current, the key and index stay.
    controller.ShowStep(key, 3);
    Frames(windows, 2);
    EXPECT_TRUE(StackNames().empty());
    EXPECT_EQ(controller.GetCurrentStep(), nullptr);
    // Index 3 is one past the last of three steps: the shown step closes, and the index stays at
    // the last step that was shown.
    EXPECT_EQ(controller.GetCurrentIndex(), 1u);

    // A step the window manager no longer knows by its name.
    controller.ShowStep(key, 1);
    Frames(windows, 1);
    // After the rename, the manager cannot find s03 by its name, so index 2 shows nothing and the
    // index again stays 1.
    Step("s03")->name = "renamed";
    controller.ShowStep(key, 2);
    Frames(windows, 2);
    EXPECT_TRUE(StackNames().empty());
    EXPECT_EQ(controller.GetCurrentStep(), nullptr);
    EXPECT_EQ(controller.GetCurrentIndex(), 1u);
    controller.ShowStep("no such key", 0);
    EXPECT_EQ(controller.GetCurrentStep(), nullptr);
}

TEST_F(TutorialControllerTest, AQueuedStepWaitsAndNeverComesUpOnceLeft) {
    PutTutorialPack("tutorial01", {"level01"});
    PutStep("tutorial01/level01", "a.xml", "q01", true);
    PutStep("tutorial01/level01", "b.xml", "q02", true);
    PutBlocker("Blocker");
    LoadTutorials();
    // The blocker must be loaded into the manager before it can be queued by name.
    ASSERT_NE(windows.LoadWindow("Blocker.xml"), nullptr);
    const std::string key = "tutorial01.level01";

    // Queued behind a window: not shown until it closes.
    windows.QueueWindow("Blocker");
    controller.ShowStep(key, 0);
    Frames(windows, 1);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Blocker"}));
    // The blocker is on the stack and q01 waits, with two entries in the queue.
    EXPECT_EQ(windows.Queue().size(), 2u);

    // The player moves on while it still waits: it leaves the queue.
    controller.ShowStep(key, 1);
    // Moving to index 1 swaps q01 for q02 in the queue, so the size stays two and only q02 appears
    // once the blocker closes.
    EXPECT_EQ(windows.Queue().size(), 2u);
    windows.FindWindow("Blocker")->Hide(false);
    Frames(windows, 3);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"q02"}));

    // Closing at once: the shown step goes and the key is forgotten.
    controller.CloseCurrentStep();
    Frames(windows, 2);
    EXPECT_TRUE(StackNames().empty());
    EXPECT_TRUE(windows.Queue().empty());
    EXPECT_EQ(controller.GetCurrentKey(), "");
    EXPECT_EQ(controller.GetCurrentStep(), nullptr);

    // A queued step still waiting when its level closes never appears afterwards.
    windows.QueueWindow("Blocker");
    controller.ShowStep(key, 0);
    // Closed while still queued behind the blocker, q01 is dropped from the queue and is never
    // shown.
    controller.CloseCurrentStep();
    windows.FindWindow("Blocker")->Hide(false);
    Frames(windows, 3);
    EXPECT_TRUE(StackNames().empty());
    EXPECT_TRUE(windows.Queue().empty());
}

}  // namespace
