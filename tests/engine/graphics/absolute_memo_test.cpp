/*
 * Tests JC_ABSOLUTE_MEMO, which stores the absolute transform of each added JS_TRANSFORM3, and
 * JC_ABSOLUTE_PASS, a scoped object that makes a memo current. With g_render pointing at a
 * null-device render, LoadWorldMatrix must put into worldMatrix exactly the bits of
 * TransformMatrix(GetAbsolute(leaf)), whichever ancestors the current memo holds and whether a
 * pass is active or not. Memo lookups must stay correct across repeated adds, growth and Clear,
 * and passes nest and restore the previous current memo.
 */
#include "engine/graphics/absolute_memo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/graphics/render.h"
#include "engine/graphics/transform.h"
#include "engine/platform/null_device.h"
#include "tests/test_kit/global_guard.h"

namespace QRV {
namespace {

// Gives every link a position, uneven scale, an off-centre pivot and an optional rotation, so each
// link affects the composed result.
JS_TRANSFORM3 Link(float x, float y, float rotation = 0.0f, float scale = 1.0f) {
    JS_TRANSFORM3 t;
    t.positionX = x;
    t.positionY = y;
    t.rotationZ = rotation;
    t.scaleX = scale;
    t.scaleY = scale * 0.75f;
    t.pivotX = 3.0f;
    t.pivotY = 1.5f;
    return t;
}

// memcmp compares raw bits, so even a last-place rounding difference, or -0.0 against 0.0, counts
// as a mismatch.
bool SameBits(const Matrix4& a, const Matrix4& b) { return std::memcmp(&a, &b, sizeof(Matrix4)) == 0; }

// A chain top first; each link's parent is the one before it.
std::vector<JS_TRANSFORM3> Chain(const std::vector<JS_TRANSFORM3>& links) {
    // The parent pointers point into this vector's own storage. The vector may be moved or elided
    // but never copied or resized, or they dangle.
    std::vector<JS_TRANSFORM3> chain = links;
    for (size_t i = 1; i < chain.size(); ++i) chain[i].parent = &chain[i - 1];
    return chain;
}

TEST(AbsoluteMemo, WorldMatrixThroughAPassIsTheChainsBitForBit) {
    JC_RENDER render(std::make_unique<Platform::NullRenderDevice>());
    TestKit::GlobalGuard globals;
    globals.Set(g_render, &render);
    const std::vector<std::vector<JS_TRANSFORM3>> chains = {
        {Link(12, 20), Link(300, 90), Link(-75, -60)},
        {Link(400, 300, 0.7f, 1.5f), Link(33.3f, -7.1f, -1.3f, 0.8f), Link(-0.0f, 9.9f, 0.2f, -2.0f)},
        {Link(1, 2, 0.1f), Link(3, 4, 0.2f, 1.1f), Link(5, 6, 0.3f), Link(7, 8, 0.4f, 0.9f), Link(9, 10),
         Link(11, 12, 0.5f), Link(13, 14), Link(15, 16, 0.6f, 1.2f), Link(17, 18), Link(19, 20, 0.7f)},
    };
    for (size_t c = 0; c < chains.size(); ++c) {
        std::vector<JS_TRANSFORM3> chain = Chain(chains[c]);
        const JS_TRANSFORM3& leaf = chain.back();
        // The reference is worked out with no pass current and nothing cached.
        const Matrix4 expected = TransformMatrix(GetAbsolute(leaf));
        // Which links the pass keeps: none, all above the leaf, only the top, all but the parent.
        for (int kept = 0; kept < 4; ++kept) {
            JC_ABSOLUTE_MEMO memo;
            for (size_t i = 0; i + 1 < chain.size(); ++i) {
                // Mapping: kept 1 keeps every ancestor, kept 2 keeps only index 0, and kept 3
                // skips index size - 2, the leaf's direct parent.
                const bool keep = kept == 1 || (kept == 2 && i == 0) || (kept == 3 && i + 2 < chain.size());
                if (keep) memo.Add(&chain[i]);
            }
            // The cache outlives the pass, so the reload after the move uses the same cache with
            // no pass current.
            JS_WORLD_CACHE cache;
            {
                const JC_ABSOLUTE_PASS pass(&memo);
                LoadWorldMatrix(&leaf, cache);
                EXPECT_TRUE(SameBits(render.worldMatrix, expected)) << "chain " << c << ", kept " << kept;
                for (size_t i = 0; i + 1 < chain.size(); ++i) {
                    // Only the links that were kept have entries, and each must equal GetAbsolute
                    // of that link bit for bit.
                    if (const JS_TRANSFORM3* absolute = memo.Find(&chain[i])) {
                        const JS_TRANSFORM3 reference = GetAbsolute(chain[i]);
                        EXPECT_EQ(std::memcmp(absolute, &reference, sizeof(JS_TRANSFORM3)), 0) << c << "," << i;
                    }
                }
            }
            // The cached matrix stands until the chain moves; then it follows, pass or none.
            chain.front().positionX += 1.0f;
            const Matrix4 moved = TransformMatrix(GetAbsolute(leaf));
            LoadWorldMatrix(&leaf, cache);
            EXPECT_TRUE(SameBits(render.worldMatrix, moved)) << "chain " << c << ", kept " << kept;
            // The shift is undone so the next kept setting starts from the same chain.
            chain.front().positionX -= 1.0f;
        }
    }
}

// The 300 transforms form a binary tree (the parent of i is i / 2), so lookups exercise shared
// ancestors.
TEST(AbsoluteMemo, KeepsWhatWasAddedUntilCleared) {
    std::vector<JS_TRANSFORM3> transforms(300, Link(5, 6, 0.25f, 2.0f));
    for (size_t i = 1; i < transforms.size(); ++i) transforms[i].parent = &transforms[i / 2];
    JC_ABSOLUTE_MEMO memo;
    memo.Add(nullptr);
    EXPECT_EQ(memo.Size(), 0u);
    EXPECT_EQ(memo.Find(&transforms[0]), nullptr);
    for (int round = 0; round < 2; ++round) {
        for (JS_TRANSFORM3& t : transforms) memo.Add(&t);
        // Adding a transform that is already held must leave the size at 300; adding nullptr was
        // ignored.
        memo.Add(&transforms[7]);
        ASSERT_EQ(memo.Size(), transforms.size());
        for (const JS_TRANSFORM3& t : transforms) {
            const JS_TRANSFORM3* kept = memo.Find(&t);
            ASSERT_NE(kept, nullptr);
            const JS_TRANSFORM3 reference = GetAbsolute(t);
            EXPECT_EQ(std::memcmp(kept, &reference, sizeof(JS_TRANSFORM3)), 0);
        }
        // The second round moves the root and adds everything again, so values left from before
        // the Clear would fail the comparison.
        memo.Clear();
        EXPECT_EQ(memo.Size(), 0u);
        for (const JS_TRANSFORM3& t : transforms) EXPECT_EQ(memo.Find(&t), nullptr);
        // The next pass works the numbers out afresh.
        transforms[0].positionX += 10.0f;
    }
}

// The entry found last is tried first; it must not outlive a Clear, nor the room moving as the
// memo grows, nor stand for another transform.
TEST(AbsoluteMemo, TheLastFoundEntryNeverAnswersForAnotherPassOrPlace) {
    std::vector<JS_TRANSFORM3> transforms(200, Link(2, 3, 0.0f, 1.5f));
    for (size_t i = 1; i < transforms.size(); ++i) transforms[i].parent = &transforms[i - 1];
    JC_ABSOLUTE_MEMO memo;
    memo.Add(&transforms[0]);
    memo.Add(&transforms[1]);
    // The lookup for 2, which was never added, must miss rather than return the entry just found
    // for 1.
    ASSERT_NE(memo.Find(&transforms[1]), nullptr);
    EXPECT_EQ(memo.Find(&transforms[2]), nullptr);
    ASSERT_NE(memo.Find(&transforms[1]), nullptr);
    memo.Clear();
    EXPECT_EQ(memo.Find(&transforms[1]), nullptr);
    // Found, then the table grows several times under it.
    memo.Add(&transforms[0]);
    ASSERT_NE(memo.Find(&transforms[0]), nullptr);
    for (JS_TRANSFORM3& t : transforms) memo.Add(&t);
    // Repeating an index lets the second lookup hit the last-found entry, which must still be
    // right after the table grew.
    for (size_t i : {size_t{0}, size_t{0}, size_t{57}, size_t{57}, size_t{199}}) {
        const JS_TRANSFORM3* kept = memo.Find(&transforms[i]);
        ASSERT_NE(kept, nullptr) << i;
        const JS_TRANSFORM3 reference = GetAbsolute(transforms[i]);
        EXPECT_EQ(std::memcmp(kept, &reference, sizeof(JS_TRANSFORM3)), 0) << i;
    }
}

// Current() is null outside any pass, each pass makes its memo current, and ending a pass brings
// back the one before, like a stack.
TEST(AbsoluteMemo, ThePassBeforeComesBackWhenOneEnds) {
    JC_ABSOLUTE_MEMO outer, inner;
    EXPECT_EQ(JC_ABSOLUTE_PASS::Current(), nullptr);
    {
        const JC_ABSOLUTE_PASS first(&outer);
        EXPECT_EQ(JC_ABSOLUTE_PASS::Current(), &outer);
        {
            const JC_ABSOLUTE_PASS second(&inner);
            EXPECT_EQ(JC_ABSOLUTE_PASS::Current(), &inner);
        }
        EXPECT_EQ(JC_ABSOLUTE_PASS::Current(), &outer);
    }
    EXPECT_EQ(JC_ABSOLUTE_PASS::Current(), nullptr);
}

}  // namespace
}  // namespace QRV
