#include "engine/platform/unchanged_frame_filter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/null_device.h"

namespace {

using QRV::JS_VERTEX;
using QRV::Matrix4;
using namespace QRV::Platform;

// One scene as the renderer sends it: a clear, states, a texture, a transform and one indexed
// draw whose first vertex sits at x.
void Scene(IRenderDevice& device, float x, uint32_t texture = 0, uint32_t clear = 0xFF101010) {
    ASSERT_TRUE(device.BeginScene());
    device.Clear(clear);
    device.SetBlendEnabled(true);
    device.SetTextureFilter(TextureFilter::Linear);
    device.BindTexture(texture);
    device.SetTransform(TransformKind::World, Matrix4::Translation(1, 2, 0));
    JS_VERTEX* v = device.LockVertices(0, 3, LockMode::Discard);
    ASSERT_NE(v, nullptr);
    v[0] = {x, 0, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0};
    v[1] = {x + 10, 0, 0, 0, 0, 0, 0xFF00FF00, 1, 0};
    v[2] = {x, 10, 0, 0, 0, 0, 0x80FFFFFF, 0, 1};
    device.UnlockVertices();
    uint16_t* i = device.LockIndices(0, 3, LockMode::Discard);
    ASSERT_NE(i, nullptr);
    i[0] = 0;
    i[1] = 1;
    i[2] = 2;
    device.UnlockIndices();
    device.DrawIndexedPrimitive(PrimitiveType::Triangles, 3, 1);
    device.EndScene();
    device.Present();
}

TEST(UnchangedFrameFilter, PresentsOnlyScenesThatDifferFromTheLastPresentedOne) {
    struct Step {
        const char* what;
        std::function<void(UnchangedFrameFilter&)> run;
        bool presents;
    };
    NullRenderDevice null;
    null.Create({});
    const uint32_t texture = null.CreateTexture(1, 1, nullptr);
    const Step steps[] = {
        {"the first scene", [](auto& f) { Scene(f, 5); }, true},
        {"the same scene", [](auto& f) { Scene(f, 5); }, false},
        {"again", [](auto& f) { Scene(f, 5); }, false},
        {"a vertex moved", [](auto& f) { Scene(f, 6); }, true},
        {"back where it was", [](auto& f) { Scene(f, 5); }, true},
        {"another texture", [&](auto& f) { Scene(f, 5, texture); }, true},
        {"another clear colour", [&](auto& f) { Scene(f, 5, texture, 0xFF000000); }, true},
        {"unchanged", [&](auto& f) { Scene(f, 5, texture, 0xFF000000); }, false},
        {"uncovered window",
         [&](auto& f) {
             RequestFullFrame();
             Scene(f, 5, texture, 0xFF000000);
         },
         true},
        {"a texture made between scenes",
         [&](auto& f) {
             f.CreateTexture(2, 2, nullptr);
             Scene(f, 5, texture, 0xFF000000);
         },
         true},
        {"a state set outside a scene",
         [&](auto& f) {
             f.SetBlendEnabled(false);
             Scene(f, 5, texture, 0xFF000000);
         },
         true},
        {"a texture made inside the scene",
         [&](auto& f) {
             ASSERT_TRUE(f.BeginScene());
             f.Clear(0xFF000000);
             f.CreateTexture(2, 2, nullptr);
             f.EndScene();
             f.Present();
         },
         true},
        {"the same again", [&](auto& f) { Scene(f, 5, texture, 0xFF000000); }, true},
        {"and once more", [&](auto& f) { Scene(f, 5, texture, 0xFF000000); }, false},
    };
    UnchangedFrameFilter filter(&null);
    uint64_t presented = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const size_t before = null.CountOf(CallKind::Present);
        const size_t scenes = null.CountOf(CallKind::BeginScene);
        step.run(filter);
        EXPECT_EQ(null.CountOf(CallKind::Present) - before, step.presents ? 1u : 0u);
        EXPECT_EQ(filter.LastFramePresented(), step.presents);
        // Every scene is opened and closed on the device, drawn or not.
        EXPECT_EQ(null.CountOf(CallKind::BeginScene) - scenes, 1u);
        EXPECT_FALSE(null.InScene());
        presented += step.presents ? 1 : 0;
    }
    EXPECT_EQ(filter.PresentedFrames(), presented);
    EXPECT_EQ(filter.SkippedFrames(), 4u);
}

// A presented scene reaches the device exactly as it was sent: the same calls in the same order,
// with the same geometry and states.
TEST(UnchangedFrameFilter, PresentedSceneReachesTheDeviceUnchanged) {
    NullRenderDevice direct;
    NullRenderDevice behind;
    direct.Create({});
    behind.Create({});
    UnchangedFrameFilter filter(&behind);
    direct.ClearRecord();
    behind.ClearRecord();
    Scene(direct, 7);
    Scene(filter, 7);

    const auto& a = direct.Calls();
    const auto& b = behind.Calls();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].color, b[i].color);
        EXPECT_EQ(a[i].primitiveCount, b[i].primitiveCount);
        EXPECT_EQ(a[i].vertexCount, b[i].vertexCount);
        EXPECT_EQ(a[i].indices, b[i].indices);
        ASSERT_EQ(a[i].vertices.size(), b[i].vertices.size());
        if (!a[i].vertices.empty()) {  // a call without vertices has no data to compare
            EXPECT_EQ(std::memcmp(a[i].vertices.data(), b[i].vertices.data(), a[i].vertices.size() * sizeof(JS_VERTEX)),
                      0);
        }
        EXPECT_EQ(std::memcmp(&a[i].matrix, &b[i].matrix, sizeof(Matrix4)), 0);
        EXPECT_EQ(a[i].state.blend, b[i].state.blend);
        EXPECT_EQ(a[i].state.filter, b[i].state.filter);
    }
}

// Render targets are drawn into in order with the rest, and one the filter never saw made is refused.
TEST(UnchangedFrameFilter, RenderTargetsKeepTheirOrderAndUnknownOnesAreRefused) {
    NullRenderDevice null;
    null.Create({});
    UnchangedFrameFilter filter(&null);
    const RenderTargetHandles made = filter.CreateRenderTarget(8, 8);
    ASSERT_NE(made.target, 0u);
    ASSERT_TRUE(filter.BeginScene());
    EXPECT_FALSE(filter.SetRenderTarget(made.target + 100));
    EXPECT_TRUE(filter.SetRenderTarget(made.target));
    filter.Clear(0);
    EXPECT_TRUE(filter.SetRenderTarget(0));
    filter.EndScene();
    filter.Present();
    const auto targets = null.CallsOf(CallKind::SetRenderTarget);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0]->handle, made.target);
    EXPECT_EQ(targets[1]->handle, 0u);
    EXPECT_EQ(null.CallsOf(CallKind::Clear).size(), 1u);
    EXPECT_LT(null.CallsOf(CallKind::Clear)[0], null.CallsOf(CallKind::SetRenderTarget)[1]);
}

// Every call of the device interface. For a call recorded inside a scene: each of its forms draws
// another picture, so a scene that differs from the last presented one in that call alone is
// presented, and the same scene again is not. For a call that makes or frees a device object: a
// scene with it is always presented. The rows together name every kind of call the null device
// records, so a call added to the interface (and to the null device's record) without a row here
// fails this test until it is recorded and compared like the rest.
TEST(UnchangedFrameFilter, ASceneThatDiffersInAnyOneCallIsPresented) {
    NullRenderDevice null;
    null.Create({});
    UnchangedFrameFilter filter(&null);
    const uint32_t textures[] = {0, null.CreateTexture(1, 1, nullptr), null.CreateTexture(1, 1, nullptr)};
    const uint32_t targets[] = {0, filter.CreateRenderTarget(4, 4).target, filter.CreateRenderTarget(4, 4).target};
    const auto vertices = [](IRenderDevice& d, uint32_t first, float x, uint32_t color) {
        JS_VERTEX* v = d.LockVertices(first, 2, LockMode::Discard);
        ASSERT_NE(v, nullptr);
        v[0] = {0, 0, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0};
        v[1] = {x, 0, 0, 0, 0, 0, color, 1, 0};
        d.UnlockVertices();
    };
    const auto indices = [](IRenderDevice& d, uint32_t first, uint16_t last) {
        uint16_t* i = d.LockIndices(first, 3, LockMode::Discard);
        ASSERT_NE(i, nullptr);
        i[0] = 0;
        i[1] = 1;
        i[2] = last;
        d.UnlockIndices();
    };
    using Call = std::function<void(IRenderDevice&, size_t form)>;
    struct Row {
        const char* name;
        std::vector<CallKind> kinds;  // what the row's call is recorded as
        size_t forms;                 // 0: makes or frees a device object, always presented
        Call call;
    };
    const Row rows[] = {
        {"clear", {CallKind::Clear}, 2, [](auto& d, size_t f) { d.Clear(f == 0 ? 0xFF000000 : 0xFF000001); }},
        {"vertices",
         {CallKind::LockVertices, CallKind::UnlockVertices},
         4,
         [&](auto& d, size_t f) {
             vertices(d, f >= 3 ? 1 : 0, f >= 1 ? 2.0f : 1.0f, f >= 2 ? 0xFF00FF00 : 0xFFFFFFFF);
         }},
        {"indices",
         {CallKind::LockIndices, CallKind::UnlockIndices},
         3,
         [&](auto& d, size_t f) { indices(d, f >= 2 ? 1 : 0, f >= 1 ? 0 : 2); }},
        {"draw",
         {CallKind::DrawPrimitive},
         3,
         [](auto& d, size_t f) {
             d.DrawPrimitive(f >= 2 ? PrimitiveType::Lines : PrimitiveType::Triangles, f >= 1 ? 2 : 1);
         }},
        {"indexed draw",
         {CallKind::DrawIndexedPrimitive},
         4,
         [](auto& d, size_t f) {
             d.DrawIndexedPrimitive(f >= 3 ? PrimitiveType::Points : PrimitiveType::Triangles, f >= 1 ? 4 : 3,
                                    f >= 2 ? 2 : 1);
         }},
        {"blend", {CallKind::SetBlendEnabled}, 2, [](auto& d, size_t f) { d.SetBlendEnabled(f == 1); }},
        {"blend function",
         {CallKind::SetBlendFunc},
         2,
         [](auto& d, size_t f) { d.SetBlendFunc(f == 0 ? BlendFactor::One : BlendFactor::InvSrcAlpha); }},
        {"filter",
         {CallKind::SetTextureFilter},
         3,
         [](auto& d, size_t f) {
             const TextureFilter filters[] = {TextureFilter::Point, TextureFilter::Linear, TextureFilter::Anisotropic};
             d.SetTextureFilter(filters[f]);
         }},
        {"addressing",
         {CallKind::SetAddressing},
         3,
         [](auto& d, size_t f) {
             d.SetAddressing(f == 2 ? AddressMode::Wrap : AddressMode::Clamp,
                             f == 0 ? AddressMode::Clamp : AddressMode::Wrap);
         }},
        {"depth test", {CallKind::SetDepthTest}, 2, [](auto& d, size_t f) { d.SetDepthTest(f == 1); }},
        {"lighting", {CallKind::SetLighting}, 2, [](auto& d, size_t f) { d.SetLighting(f == 1); }},
        {"antialias", {CallKind::SetAntialias}, 2, [](auto& d, size_t f) { d.SetAntialias(f == 1); }},
        {"transform",
         {CallKind::SetTransform},
         4,
         [](auto& d, size_t f) {
             const TransformKind kinds[] = {TransformKind::World, TransformKind::World, TransformKind::View,
                                            TransformKind::Projection};
             d.SetTransform(kinds[f], Matrix4::Translation(1, f == 0 ? 2.0f : 3.0f, 0));
         }},
        {"texture", {CallKind::BindTexture}, 3, [&](auto& d, size_t f) { d.BindTexture(textures[f]); }},
        {"render target", {CallKind::SetRenderTarget}, 3, [&](auto& d, size_t f) { d.SetRenderTarget(targets[f]); }},
        {"device made again", {CallKind::Create}, 0, [](auto& d, size_t) { d.Create({}); }},
        {"device reset", {CallKind::Reset}, 0, [](auto& d, size_t) { d.Reset({}); }},
        {"texture made", {CallKind::CreateTexture}, 0, [](auto& d, size_t) { d.CreateTexture(1, 1, nullptr); }},
        {"white texture made",
         {CallKind::CreateTexture},
         0,
         [](auto& d, size_t) {
             const uint8_t alpha = 0x80;
             d.CreateAlphaTexture(1, 1, &alpha);
         }},
        {"texture freed",
         {CallKind::DestroyTexture},
         0,
         [&](auto& d, size_t) { d.DestroyTexture(null.CreateTexture(1, 1, nullptr)); }},
        {"render target made", {CallKind::CreateRenderTarget}, 0, [](auto& d, size_t) { d.CreateRenderTarget(2, 2); }},
        {"render target freed",
         {CallKind::DestroyRenderTarget},
         0,
         [](auto& d, size_t) { d.DestroyRenderTarget(d.CreateRenderTarget(2, 2).target); }},
    };
    // Every scene opens, closes and presents through these.
    std::set<CallKind> named = {CallKind::BeginScene, CallKind::EndScene, CallKind::Present};
    for (const Row& row : rows) named.insert(row.kinds.begin(), row.kinds.end());
    for (size_t kind = 0; kind < static_cast<size_t>(CallKind::Count); ++kind) {
        EXPECT_EQ(named.count(static_cast<CallKind>(kind)), 1u) << "no row for call kind " << kind;
    }

    // A scene: one clear, the row's call in one form, then one draw.
    const auto scene = [&](const Call& call, size_t form) {
        const size_t before = null.CountOf(CallKind::Present);
        EXPECT_TRUE(filter.BeginScene());
        filter.Clear(0xFF202020);
        if (call) call(filter, form);
        vertices(filter, 0, 5.0f, 0xFFFFFFFF);
        filter.DrawPrimitive(PrimitiveType::Triangles, 1);
        filter.EndScene();
        filter.Present();
        return null.CountOf(CallKind::Present) - before == 1;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        scene(nullptr, 0);
        EXPECT_FALSE(scene(nullptr, 0));
        if (row.forms == 0) {
            null.ClearRecord();
            EXPECT_TRUE(scene(row.call, 0));
            for (const CallKind kind : row.kinds) EXPECT_GE(null.CountOf(kind), 1u);
            continue;
        }
        for (size_t form = 0; form < row.forms; ++form) {
            SCOPED_TRACE(form);
            null.ClearRecord();
            // Each form differs from the one before it (the first from the scene without the call)
            // in one value alone.
            EXPECT_TRUE(scene(row.call, form));
            for (const CallKind kind : row.kinds) EXPECT_GE(null.CountOf(kind), 1u);
            EXPECT_FALSE(scene(row.call, form));
        }
    }
}

}  // namespace
