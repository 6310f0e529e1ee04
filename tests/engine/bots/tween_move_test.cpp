/*
 * Tests two move tweens. JC_BOT_MOVE goes from wherever the transform is when its delay ends to an
 * absolute end point. JC_BOT_MOVE_ON adds a fixed displacement spread over its time. Each test
 * drives a tween with Tick at fixed frame times. Where it matters, a Counter is attached through
 * SetCallback to count how often the completion fires.
 */
#include "engine/bots/tween_move.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/bots/bot_test_support.h"

namespace {

using namespace QRV;
using BotTest::Tick;

// Delay 0.5 and duration 1 at 0.25 s: two still ticks (the start is taken on the second), then
// 0, 25, 50, 75, 100, then the finishing tick.
TEST(TweenMove, WaitsTakesTheStartWhenTheDelayEndsThenMovesLinearly) {
    BotTest::FrameTimeGuard guard;
    JS_TRANSFORM3 target;
    target.positionX = -40.0f;
    // End point (100, 0, 10), delay 0.5, duration 1, speed 0; the -40 is overwritten before the
    // start is taken.
    JC_BOT_MOVE move(&target, 100.0f, 0.0f, 10.0f, 0.5f, 1.0f, 0.0f);
    BotTest::Counter counter;
    counter.Attach(move);

    target.positionX = 0.0f;  // moved after construction: the start is not taken yet
    EXPECT_EQ(Tick(move, 0.25f), 0);
    EXPECT_EQ(target.positionX, 0.0f);
    target.positionZ = 2.0f;
    // Second tick: the delay of 0.5 is used up and the start (0, 0, 2) is taken here, without
    // moving yet.
    EXPECT_EQ(Tick(move, 0.25f), 0);
    EXPECT_EQ(target.positionX, 0.0f);

    const std::vector<float> xs = {0, 25, 50, 75, 100};
    // The first moving tick writes the start at elapsed 0, then each 0.25 s adds a quarter of the
    // 100.
    for (float x : xs) {
        EXPECT_EQ(Tick(move, 0.25f), 0);
        EXPECT_FLOAT_EQ(target.positionX, x);
    }
    EXPECT_FLOAT_EQ(target.positionZ, 10.0f);
    EXPECT_EQ(counter.calls, 0);

    target.positionX = 7.0f;
    // The finishing tick writes the exact end over the outside change to 7, fires the callback and
    // clears target.
    EXPECT_EQ(Tick(move, 0.25f), MSG_RESULT::Finished);
    EXPECT_EQ(target.positionX, 100.0f);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(move.target, nullptr);
}

TEST(TweenMove, DurationZeroWithoutSpeedTakesOneSecond) {
    BotTest::FrameTimeGuard guard;
    JS_TRANSFORM3 target;
    JC_BOT_MOVE move(&target, 8.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    int ticks = 0;
    while (Tick(move, 0.25f) == 0 && ticks < 100) ++ticks;
    // Five ticks at elapsed 0, 0.25, 0.5, 0.75 and 1.0 return 0, and the sixth finishes.
    EXPECT_EQ(ticks, 5);  // 0, 0.25, 0.5, 0.75, 1.0 then the finish
    EXPECT_EQ(target.positionX, 8.0f);
}

TEST(TweenMove, SpeedGivesTheDurationFromTheDistanceAtStart) {
    BotTest::FrameTimeGuard guard;
    JS_TRANSFORM3 target;
    // Only a speed of 25 is given, so the duration is worked out when the delay ends.
    JC_BOT_MOVE move(&target, 30.0f, 40.0f, 0.0f, 0.5f, 0.0f, 25.0f);
    target.positionX = 0.0f;
    Tick(move, 0.5f);  // delay over: the distance is 50, so 2 seconds
    EXPECT_FLOAT_EQ(move.duration, 2.0f);
    Tick(move, 1.0f);
    Tick(move, 1.0f);
    // The first 1.0 s tick writes the start, and the second reaches elapsed 1 of 2, which is
    // halfway to 30: 15.
    EXPECT_FLOAT_EQ(target.positionX, 15.0f);
}

TEST(TweenMove, SpeedOverNoDistanceFinishesOnTheFirstTickWithoutNaN) {
    BotTest::FrameTimeGuard guard;
    JS_TRANSFORM3 target;
    target.positionX = 5.0f;
    JC_BOT_MOVE move(&target, 5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 10.0f);
    BotTest::Counter counter;
    counter.Attach(move);
    // A speed over zero distance gives a zero duration, so the tween finishes at once and writes
    // no NaN.
    EXPECT_EQ(Tick(move, 0.0f), MSG_RESULT::Finished);
    EXPECT_EQ(target.positionX, 5.0f);
    EXPECT_TRUE(BotTest::Finite(target.positionY));
    EXPECT_EQ(counter.calls, 1);
}

TEST(TweenMove, FinishNowWritesTheEndAndLetsGoOfTheTarget) {
    BotTest::FrameTimeGuard guard;
    JS_TRANSFORM3 target;
    JC_BOT_MOVE move(&target, 1.0f, 2.0f, 3.0f, 0.0f, 1.0f, 0.0f);
    Tick(move, 0.25f);
    BotTest::Counter counter;
    counter.Attach(move);
    // FinishNow jumps to the end point and fires the callback, even after only one tick of the
    // move.
    EXPECT_EQ(BotTest::FinishNow(move), 0);
    EXPECT_EQ(target.positionX, 1.0f);
    EXPECT_EQ(target.positionY, 2.0f);
    EXPECT_EQ(target.positionZ, 3.0f);
    EXPECT_EQ(counter.calls, 1);
    target.positionX = -1.0f;
    // After FinishNow a tick only reports Finished; it neither writes the target nor calls the
    // callback again.
    EXPECT_EQ(Tick(move, 0.25f), MSG_RESULT::Finished);
    EXPECT_EQ(target.positionX, -1.0f);
    EXPECT_EQ(counter.calls, 1);
}

// Adds displacement * dt / time per tick; stops once the remaining time goes below 0, with no
// final step; z never moves; the trailing z and delay arguments change nothing.
TEST(TweenMoveOn, AddsItsShareEachTickAndStopsWithoutAFinalStep) {
    BotTest::FrameTimeGuard guard;
    JS_TRANSFORM3 target;
    target.positionX = 10.0f;
    // Displacement (100, -40) over 1 s; speed is its length, the square root of 11600, which is
    // about 107.70329.
    JC_BOT_MOVE_ON move(&target, 100.0f, -40.0f, 1.0f, 0.0f, 55.0f, 3.0f);
    EXPECT_FLOAT_EQ(move.speed, 107.70329f);
    BotTest::Counter counter;
    counter.Attach(move);
    // Each 0.25 s tick adds (25, -10); after the fourth tick the remaining time is exactly 0,
    // which does not yet finish.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(Tick(move, 0.25f), 0) << i;
        EXPECT_FLOAT_EQ(target.positionX, 10.0f + 25.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(target.positionY, -10.0f * static_cast<float>(i));
    }
    target.positionX += 1.0f;                            // another move of the same transform adds up
    // No step is added on this tick, so x is 110 plus the outside 1.
    EXPECT_EQ(Tick(move, 0.25f), MSG_RESULT::Finished);  // remaining -0.25
    EXPECT_FLOAT_EQ(target.positionX, 111.0f);
    EXPECT_EQ(target.positionZ, 0.0f);
    EXPECT_EQ(counter.calls, 1);
}

TEST(TweenMoveOn, TimeFromSpeedAndZeroDistanceDoesNotDivideByZero) {
    BotTest::FrameTimeGuard guard;
    JS_TRANSFORM3 target;
    JC_BOT_MOVE_ON fromSpeed(&target, 30.0f, 40.0f, 0.0f, 10.0f);
    // Time comes from the speed: distance 50 at speed 10 gives 5.
    EXPECT_FLOAT_EQ(fromSpeed.totalTime, 5.0f);
    JC_BOT_MOVE_ON noTime(&target, 3.0f, 4.0f, 0.0f, 0.0f);
    // With neither a time nor a speed, the time defaults to 1.
    EXPECT_FLOAT_EQ(noTime.totalTime, 1.0f);

    // Zero displacement with a speed: the time from speed would be 0 and must not produce NaN.
    JC_BOT_MOVE_ON nowhere(&target, 0.0f, 0.0f, 0.0f, 10.0f);
    EXPECT_EQ(Tick(nowhere, 0.0f), MSG_RESULT::Finished);
    EXPECT_TRUE(BotTest::Finite(target.positionX));
    EXPECT_TRUE(BotTest::Finite(target.positionY));
}

}  // namespace
