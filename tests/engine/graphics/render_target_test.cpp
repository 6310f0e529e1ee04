/*
 * Exercises render targets on a JC_RENDER whose NullRenderDevice records every call and the state
 * it was left in. Covered: creation limits, which surface each batch is drawn into, how frames
 * begin and end on the screen, placement by the target's own size, and keeping a target's texture
 * out of draws into itself. Also covered: refusing records the renderer does not own and calls
 * from another thread, re-creation across a device reset, and Release. The fixture takes the
 * renderer and device from TestKit::NullRenderer and clears the record in SetUp, so each test
 * reads only the calls it made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <thread>
#include <utility>

#include "engine/graphics/render.h"
#include "engine/platform/image_decoder.h"
#include "engine/platform/null_device.h"
#include "tests/test_kit/null_renderer.h"

namespace QRV {
namespace {

using Platform::CallKind;
using Platform::NullRenderDevice;

constexpr uint32_t kQuadWord = 0x2432;        // blend, anisotropic, textured, triangles
constexpr uint32_t kPlainTriangles = 0x2002;  // blend, triangles, untextured, secondary camera
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

class RenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(renderer.created, 1);
        // Drops the calls made while the renderer was created.
        device->ClearRecord();
    }

    // An opaque white 8-by-8 quad at (x0, y0) with the full 0..1 texture range.
    void DrawQuad(JS_TEXTURE* texture, uint32_t word, float x0 = 0, float y0 = 0) {
        const JS_VERTEX quad[4] = {{x0, y0, 0, 0, 0, 0, ~0u, 0, 0},
                                   {x0 + 8, y0, 0, 0, 0, 0, ~0u, 1, 0},
                                   {x0 + 8, y0 + 8, 0, 0, 0, 0, ~0u, 1, 1},
                                   {x0, y0 + 8, 0, 0, 0, 0, ~0u, 0, 1}};
        render->DrawTriangles(quad, texture, word, 4, kQuadIndices, 6);
    }

    // The position of the first recorded call of a kind (the call count when there is none).
    size_t IndexOf(CallKind kind) const {
        // Scanning to the end returns calls.size() when the kind is absent, so an EXPECT_LT
        // between two positions fails if the earlier call never happened.
        const auto& calls = device->Calls();
        size_t i = 0;
        while (i < calls.size() && calls[i].kind != kind) ++i;
        return i;
    }

    // Members initialise in declaration order, so renderer must stay above device and render,
    // which are read from it.
    TestKit::NullRenderer renderer;
    NullRenderDevice* device = renderer.device;
    JC_RENDER* render = renderer.render.get();
};

TEST_F(RenderTargetTest, CreateMakesADeviceTargetOrNothing) {
    // One past the largest image side; zero or this value on either side makes no target.
    const uint32_t tooLarge = Platform::kMaxImageSide + 1;
    for (auto [w, h] : {std::pair{0u, 4u}, {4u, 0u}, {tooLarge, 4u}, {4u, tooLarge}}) {
        EXPECT_EQ(render->CreateRenderTarget(w, h), nullptr) << w << "x" << h;
    }
    JS_RENDER_TARGET* target = render->CreateRenderTarget(64, 32);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(render->IsRegistered(target));
    EXPECT_EQ(std::pair(target->texture.width, target->texture.height), std::pair(64u, 32u));
    const auto made = device->CallsOf(CallKind::CreateRenderTarget);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(std::pair(made[0]->width, made[0]->height), std::pair(64u, 32u));
    // The target's texture record carries the device texture of that target, so drawing it samples
    // what was rendered into it.
    EXPECT_EQ(target->texture.deviceHandle, device->TargetTexture(target->deviceHandle));
    // Its texture goes with the target, never through the texture registry.
    EXPECT_EQ(render->ReleaseTexture(&target->texture), -1);

    // When the device refuses, CreateRenderTarget returns null rather than a half-made record. The
    // next line shows the same for a renderer whose device was never created.
    device->SetFailRenderTargets(true);
    EXPECT_EQ(render->CreateRenderTarget(8, 8), nullptr);
    EXPECT_EQ(JC_RENDER(std::make_unique<NullRenderDevice>()).CreateRenderTarget(8, 8), nullptr);
}

TEST_F(RenderTargetTest, DrawsGoToTheBoundSurfaceAndFramesBeginAndEndOnTheScreen) {
    JS_RENDER_TARGET* target = render->CreateRenderTarget(128, 64);
    ASSERT_EQ(render->BeginFrame(), 1);
    DrawQuad(nullptr, kPlainTriangles, 0);
    ASSERT_EQ(render->SetRenderTarget(target), 1);  // the screen's quad goes first
    DrawQuad(nullptr, kPlainTriangles, 20);
    ASSERT_EQ(render->EndFrame(), 0);  // the target's quad goes before the frame is shown
    auto draws = device->Draws();
    ASSERT_EQ(draws.size(), 2u);
    // Target handle 0 is the screen.
    EXPECT_EQ(draws[0]->state.target, 0u);
    EXPECT_FLOAT_EQ(draws[0]->vertices[0].x, 0);
    EXPECT_EQ(draws[1]->state.target, target->deviceHandle);
    EXPECT_FLOAT_EQ(draws[1]->vertices[0].x, 20);
    // The target's batch reached the device before Present.
    EXPECT_LT(IndexOf(CallKind::DrawIndexedPrimitive), IndexOf(CallKind::Present));
    // EndFrame leaves the screen bound, both in the renderer and on the device.
    EXPECT_EQ(render->currentTarget, nullptr);
    EXPECT_EQ(device->State().target, 0u);

    // Bound between frames: the next frame clears the screen.
    ASSERT_EQ(render->SetRenderTarget(target), 1);
    device->ClearRecord();
    ASSERT_EQ(render->BeginFrame(), 1);
    // BeginFrame binds the screen exactly once and before Clear, so the clear never lands in the
    // target left bound.
    const auto binds = device->CallsOf(CallKind::SetRenderTarget);
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0]->handle, 0u);
    EXPECT_LT(IndexOf(CallKind::SetRenderTarget), IndexOf(CallKind::Clear));

    // Released while bound: what was queued for it is drawn first, then the screen is bound.
    const uint32_t handle = target->deviceHandle;
    ASSERT_EQ(render->SetRenderTarget(target), 1);
    DrawQuad(nullptr, kPlainTriangles);
    EXPECT_EQ(render->ReleaseRenderTarget(target), 1);
    EXPECT_EQ(render->currentTarget, nullptr);
    EXPECT_EQ(device->State().target, 0u);
    EXPECT_FALSE(device->IsLiveTarget(handle));
    draws = device->Draws();
    // Only the quad queued for the target was drawn, flushed by the release.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->state.target, handle);
}

TEST_F(RenderTargetTest, ATargetIsPlacedByItsOwnSizeAndTheScreenGetsItsLetterboxBack) {
    // This is a 1920 by 1080 back buffer under a 1024 by 768 stretched mode. The 4:3 picture is
    // 1080 * 4 / 3 = 1440 pixels wide, which is 1440 / 1920 = 0.75 of the screen, so logical x 0
    // lands at NDC -0.75.
    device->SetBackBufferSize(1920, 1080);
    render->SetDisplayMode(1024, 768, 1, 1);
    JS_RENDER_TARGET* target = render->CreateRenderTarget(200, 100);
    ASSERT_EQ(render->BeginFrame(), 1);
    ASSERT_EQ(render->SetRenderTarget(target), 1);
    DrawQuad(nullptr, kPlainTriangles);  // either camera bit: the target's camera
    DrawQuad(nullptr, kPlainTriangles | RS::Camera);
    ASSERT_EQ(render->SetRenderTarget(nullptr), 1);
    DrawQuad(nullptr, kPlainTriangles | RS::Camera);  // same word: nothing but the bind resends
    DrawQuad(nullptr, kPlainTriangles);
    ASSERT_EQ(render->EndFrame(), 0);

    struct Case {
        float x, y, ndcX, ndcY;
    };
    // In the target a logical point lands on its own pixel; the screen keeps 4:3 (x times 0.75).
    const Case inTarget[] = {{0, 0, -1, 1}, {200, 100, 1, -1}, {100, 50, 0, 0}, {50, 75, -0.5f, -0.5f}};
    const Case onScreen[] = {{0, 0, -0.75f, 1}, {1024, 768, 0.75f, -1}, {512, 384, 0, 0}};
    const auto draws = device->Draws();
    ASSERT_EQ(draws.size(), 4u);
    for (size_t i = 0; i < draws.size(); ++i) {
        const auto& s = draws[i]->state;
        // Row-vector order: world, then view, then projection, as the device applies them.
        const Matrix4 m = Matrix4::Product(Matrix4::Product(s.world, s.view), s.projection);
        // The first two draws went into the target and the other two to the screen.
        for (const Case& c : i < 2 ? std::span<const Case>(inTarget) : std::span<const Case>(onScreen)) {
            // z is 0, so row 2 of the matrix drops out; dividing by w is the perspective divide.
            const float w = c.x * m.m[0][3] + c.y * m.m[1][3] + m.m[3][3];
            EXPECT_NEAR((c.x * m.m[0][0] + c.y * m.m[1][0] + m.m[3][0]) / w, c.ndcX, 1e-3f) << i << ": " << c.x;
            EXPECT_NEAR((c.x * m.m[0][1] + c.y * m.m[1][1] + m.m[3][1]) / w, c.ndcY, 1e-3f) << i << ": " << c.y;
        }
    }
}

TEST_F(RenderTargetTest, ItsTextureDrawsLikeAnyTextureButNeverIntoItself) {
    JS_RENDER_TARGET* target = render->CreateRenderTarget(32, 32);
    JS_RENDER_TARGET* other = render->CreateRenderTarget(32, 32);
    ASSERT_EQ(render->BeginFrame(), 1);
    DrawQuad(&target->texture, kQuadWord);
    ASSERT_EQ(render->SetRenderTarget(target), 1);
    EXPECT_EQ(device->BoundTexture(), 0u);  // no longer read while drawn into
    DrawQuad(&target->texture, kQuadWord);  // dropped
    DrawQuad(&other->texture, kQuadWord);
    ASSERT_EQ(render->SetRenderTarget(nullptr), 1);
    DrawQuad(&target->texture, kQuadWord);
    ASSERT_EQ(render->EndFrame(), 0);
    const auto draws = device->Draws();
    ASSERT_EQ(draws.size(), 3u);
    // The dropped draw leaves no entry, so the three draws are: screen, target (drawing other's
    // texture), screen.
    const uint32_t textures[3] = {target->texture.deviceHandle, other->texture.deviceHandle,
                                  target->texture.deviceHandle};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(draws[i]->state.texture, textures[i]) << i;
        // Each quad stayed its own batch; none merged across a change of surface or texture.
        EXPECT_EQ(draws[i]->vertices.size(), 4u) << i;
    }
}

// Starts a thread, so it runs under the thread sanitizer too.
class RenderTargetThreaded : public RenderTargetTest {};

TEST_F(RenderTargetThreaded, BindAndReleaseRefuseWhatTheyDoNotOwnAndOtherThreads) {
    JS_RENDER_TARGET* target = render->CreateRenderTarget(16, 16);
    ASSERT_EQ(render->SetRenderTarget(target), 1);
    // The stranger has the same device handle but is a record the renderer never registered, so
    // ownership is decided by the record, not the handle.
    JS_RENDER_TARGET stranger;
    stranger.deviceHandle = target->deviceHandle;
    JS_RENDER_TARGET* made = nullptr;
    // These three calls come from this thread and are refused for the stranger and for null.
    int results[5] = {render->SetRenderTarget(&stranger), render->ReleaseRenderTarget(&stranger),
                      render->ReleaseRenderTarget(nullptr), 0, 0};
    // From another thread, even calls that would succeed here are refused, and creation makes
    // nothing.
    std::thread other([&] {
        made = render->CreateRenderTarget(8, 8);
        results[3] = render->SetRenderTarget(nullptr);
        results[4] = render->ReleaseRenderTarget(target);
    });
    // Joining before reading the results makes the thread's writes visible here.
    other.join();
    for (int result : results) EXPECT_EQ(result, -1);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(render->currentTarget, target);  // the binding stays
    EXPECT_EQ(device->State().target, target->deviceHandle);
    EXPECT_TRUE(render->IsRegistered(target));
}

TEST_F(RenderTargetTest, ADeviceResetMakesEveryTargetAgain) {
    JS_RENDER_TARGET* targets[2] = {render->CreateRenderTarget(64, 32), render->CreateRenderTarget(8, 128)};
    const uint32_t oldHandles[2] = {targets[0]->deviceHandle, targets[1]->deviceHandle};
    ASSERT_EQ(render->SetRenderTarget(targets[0]), 1);
    device->ClearRecord();
    device->SimulateDeviceLoss();
    // -110 is the result of a frame in which the device was reset and the frame not begun.
    EXPECT_EQ(render->BeginFrame(), -110);
    // Released before the reset (which fails while any is alive), made again after it.
    EXPECT_EQ(device->CountOf(CallKind::DestroyRenderTarget), 2u);
    EXPECT_EQ(device->CountOf(CallKind::CreateRenderTarget), 2u);
    EXPECT_LT(IndexOf(CallKind::DestroyRenderTarget), IndexOf(CallKind::Reset));
    EXPECT_GT(IndexOf(CallKind::CreateRenderTarget), IndexOf(CallKind::Reset));
    // The reset drops the binding, leaving the screen bound.
    EXPECT_EQ(render->currentTarget, nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(device->IsLiveTarget(oldHandles[i])) << i;
        EXPECT_TRUE(device->IsLiveTarget(targets[i]->deviceHandle)) << i;
        // The texture record follows the new device target.
        EXPECT_EQ(targets[i]->texture.deviceHandle, device->TargetTexture(targets[i]->deviceHandle)) << i;
    }
    ASSERT_EQ(render->BeginFrame(), 1);
    EXPECT_EQ(render->SetRenderTarget(targets[1]), 1);
    ASSERT_EQ(render->EndFrame(), 0);

    // One the device cannot make again refuses binding until a later reset makes it.
    device->SetFailRenderTargets(true);
    // A mode change resets the device; with creation failing, targets[0] is left with handle 0.
    render->SetDisplayMode(800, 600, 0, 0);
    EXPECT_EQ(targets[0]->deviceHandle, 0u);
    // A target with no device target refuses binding.
    EXPECT_EQ(render->SetRenderTarget(targets[0]), -1);
    device->SetFailRenderTargets(false);
    device->SimulateDeviceLoss();
    EXPECT_EQ(render->BeginFrame(), -110);
    // The later reset makes it again, so binding succeeds.
    EXPECT_EQ(render->SetRenderTarget(targets[0]), 1);
}

TEST_F(RenderTargetTest, ReleaseFreesBothRegistries) {
    JS_RENDER_TARGET* target = render->CreateRenderTarget(16, 16);
    ASSERT_EQ(render->BeginFrame(), 1);
    // This draw uploads a pending blank texture, so a device texture and a device target are both
    // live when Release runs mid-frame with the target bound.
    DrawQuad(render->CreateBlankTexture(4, 4), kQuadWord);
    ASSERT_EQ(render->SetRenderTarget(target), 1);
    render->Release();
    EXPECT_EQ(device->LiveTargetCount() + device->LiveTextureCount(), 0u);
    EXPECT_FALSE(render->IsRegistered(target));
    EXPECT_EQ(render->currentTarget, nullptr);
    EXPECT_EQ(device->State().target, 0u);
}

}  // namespace
}  // namespace QRV
