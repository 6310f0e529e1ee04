/*
 * Runs checks that hold for every tween type. Cases builds each kind of tween on a fresh Targets,
 * and each test loops over the cases with SCOPED_TRACE naming the case that failed. The tests
 * cover the name, priority and draw level, the callback and FinishNow message protocol, and how a
 * JC_BOT_LIST orders, draws and deletes a tween.
 */
#include "engine/bots/tween_base.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/bots/bot_list.h"
#include "engine/bots/tween_bezier.h"
#include "engine/bots/tween_color.h"
#include "engine/bots/tween_move.h"
#include "engine/bots/tween_sleep.h"
#include "engine/bots/tween_transform.h"
#include "engine/graphics/sprite.h"
#include "tests/engine/bots/bot_test_support.h"

namespace {

using namespace QRV;

// Holds one target of each kind a tween can write. A new one is made for each case, so no case
// sees another's changes.
struct Targets {
    JS_TRANSFORM3 transform;
    uint32_t word = 0xFF000000;
    G_SPRITE sprite;
};

// The name is the expected bot name and need not be unique: both colour tweens expect "bot_color",
// and JC_BOT_MOVE_ON expects the base default "nonamed". The caller owns the tween that make
// returns.
struct Case {
    const char* name;
    std::function<JC_BOT_TWEEN*(Targets&)> make;
};

// A function-local static, built on first use and shared by every test here.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"bot_color", [](Targets& t) { return new JC_BOT_COLOR(&t.sprite, 0, 0, 1); }},
        {"bot_color", [](Targets& t) { return new JC_BOT_COLOR_JS(&t.word, 0, 0, 1); }},
        {"bot_move", [](Targets& t) { return new JC_BOT_MOVE(&t.transform, 1, 2, 3, 0, 1, 0); }},
        {"bot_move_cubebezier",
         [](Targets& t) {
             // The braces give zero vectors for both control points.
             return new JC_BOT_MOVE_CUBEBEZIER(&t.transform, {}, {}, {1, 1, 0}, 1, 0, 0);
         }},
        {"bot_move_quadbezier",
         [](Targets& t) {
             return new JC_BOT_MOVE_QUADBEZIER(&t.transform, {}, {1, 1, 0}, 1, 0, 0);
         }},
        {"nonamed", [](Targets& t) { return new JC_BOT_MOVE_ON(&t.transform, 1, 1, 1, 0); }},
        {"bot_sleep", [](Targets&) { return new JC_BOT_SLEEP(nullptr, 1); }},
        {"bot_transform", [](Targets& t) { return new JC_BOT_TRANSFORM(&t.transform, JS_TRANSFORM3{}, 0, 1); }},
    };
    return cases;
}

TEST(TweenCommon, NamePriorityAndDrawLevel) {
    for (const Case& c : Cases()) {
        Targets targets;
        // The tween is declared after targets, so it is destroyed first and never outlives what it
        // points at.
        std::unique_ptr<JC_BOT_TWEEN> bot(c.make(targets));
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bot->name, c.name);
        // Compares the exact bit pattern, because a float comparison could let a nearby value
        // pass.
        EXPECT_EQ(std::bit_cast<uint32_t>(bot->priority), 0x7F7FC99Eu);
        EXPECT_LT(bot->priority, std::numeric_limits<float>::max());
        // Zero here, while a plain object starts at 1.
        EXPECT_EQ(bot->drawLevel, 0);
    }
}

// Every tween: 38 copies the record (null keeps it), 45 calls it once and answers 0, a later 45
// or tick calls nothing more and the tick answers Finished; unknown ids answer 0.
TEST(TweenCommon, CallbackRecordAndFinishNowProtocol) {
    BotTest::FrameTimeGuard guard;
    for (const Case& c : Cases()) {
        Targets targets;
        std::unique_ptr<JC_BOT_TWEEN> bot(c.make(targets));
        SCOPED_TRACE(c.name);
        BotTest::Counter counter;
        counter.Attach(*bot);
        EXPECT_EQ(bot->Message(MSG::SetCallback, 0, 0, 0, nullptr), 0);
        EXPECT_EQ(bot->completion.name, "counter");
        // Draw and the unknown id 99 both return 0 and do not fire the callback.
        EXPECT_EQ(bot->Message(MSG::Draw, 0, 0, 0, nullptr), 0);
        EXPECT_EQ(bot->Message(99, 0, 0, 0, nullptr), 0);
        EXPECT_EQ(counter.calls, 0);

        EXPECT_EQ(BotTest::FinishNow(*bot), 0);
        EXPECT_EQ(counter.calls, 1);
        // A second FinishNow, and the tick after it, do not call the callback again.
        EXPECT_EQ(BotTest::FinishNow(*bot), 0);
        EXPECT_EQ(BotTest::Tick(*bot, 0.1f), MSG_RESULT::Finished);
        EXPECT_EQ(counter.calls, 1);
    }
}

// In a list with the default filter tweens are ticked and never drawn, go ahead of ordinary
// objects and are deleted once they finish.
TEST(TweenCommon, LivesInABotListAheadOfOrdinaryObjects) {
    BotTest::FrameTimeGuard guard;

    struct Ordinary : JC_BASE {
        int32_t Message(int32_t, float, float, float, void*) override { return 0; }
    };
    // A half-second sleep that counts the Draw messages it receives and its own destruction,
    // through references to the test's locals.
    struct CountingSleep : JC_BOT_SLEEP {
        CountingSleep(int& draws, int& deleted) : JC_BOT_SLEEP(nullptr, 0.5f), draws(draws), deleted(deleted) {}
        ~CountingSleep() override { ++deleted; }
        int32_t Message(int32_t id, float a, float b, float c, void* data) override {
            if (id == MSG::Draw) ++draws;
            return JC_BOT_SLEEP::Message(id, a, b, c, data);
        }
        int& draws;
        int& deleted;
    };

    int draws = 0, deleted = 0;
    JC_BOT_LIST list;
    auto* ordinary = new Ordinary();
    list.Add(ordinary);
    auto* sleep = new CountingSleep(draws, deleted);
    list.Add(sleep);

    QRV::g_frameTime.store(0.25f);
    // 0.25 s of the 0.5 s has passed, so the sleep is still running.
    list.Update();
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.objects.front(), sleep);
    list.Draw();
    // The list's Draw sends no Draw message to the tween.
    EXPECT_EQ(draws, 0);
    // The second 0.25 s update uses up the sleep's time, so it finishes and the list deletes it.
    list.Update();
    EXPECT_EQ(deleted, 1);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.objects.front(), ordinary);
}

}  // namespace
