// Primitive renderers as the drawing side sees them: which ones are drawn, and where their shape lands.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/MeshRenderer.h"
#include "platform/math/Quaternion.h"
#include "support/EngineFixture.h"
#include "support/ExpectNear.h"

namespace corvalen::testing {
namespace {

using platform::MeshRenderer;
using platform::MeshShape;
using platform::SceneObject;
using platform::Vector3;

class MeshRendererTest : public EngineFixture {};

TEST_F(MeshRendererTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    SceneObject& wagon = engine.CreateObject("Wagon");
    MeshRenderer& body = wagon.AddComponent<MeshRenderer>();
    SceneObject& connector = engine.CreateObject("Connector", &wagon);
    MeshRenderer& coupling = connector.AddComponent<MeshRenderer>();
    coupling.shape = MeshShape::Cylinder;
    SceneObject& station = engine.CreateObject("Station");
    MeshRenderer& platformSlab = station.AddComponent<MeshRenderer>();
    platformSlab.shape = MeshShape::Plane;

    using Drawn = std::vector<const MeshRenderer*>;
    EXPECT_EQ(MeshRenderer::Drawn(engine), (Drawn{&body, &coupling, &platformSlab}));

    // A hidden wagon switches off its body renderer and its connector object.
    body.SetEnabled(false);
    connector.SetActive(false);
    EXPECT_EQ(MeshRenderer::Drawn(engine), (Drawn{&platformSlab}));
    EXPECT_FALSE(coupling.IsDrawn());

    // An inactive parent hides renderers below it whatever their own flags say.
    body.SetEnabled(true);
    connector.SetActive(true);
    wagon.SetActive(false);
    EXPECT_EQ(MeshRenderer::Drawn(engine), (Drawn{&platformSlab}));
    wagon.SetActive(true);
    EXPECT_EQ(MeshRenderer::Drawn(engine), (Drawn{&body, &coupling, &platformSlab}));

    engine.Destroy(station);
    EXPECT_EQ(MeshRenderer::Drawn(engine), (Drawn{&body, &coupling}));
}

TEST_F(MeshRendererTest, ShapeIsSizedAndOffsetInTheObjectsSpace) {
    SceneObject& object = engine.CreateObject("Car");
    object.SetLocalPosition({1, 2, 3});
    object.SetLocalRotation(platform::Quaternion::Euler(0, 90, 0));
    object.SetLocalScale({2, 2, 2});
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.size = {1, 2, 1};
    renderer.offset = {0, 0, 1};

    // The unit cube's top front right corner: sized to (0.5, 1, 0.5), offset to (0.5, 1, 1.5), scaled by the
    // object to (1, 2, 3), turned right (+z onto +x, +x onto -z) to (3, 2, -1), then moved.
    ExpectNear(renderer.ShapeToWorld().MultiplyPoint3x4({0.5f, 0.5f, 0.5f}), {4, 4, 2});
    ExpectNear(renderer.ShapeToWorld().MultiplyPoint3x4({0, 0, 0}), object.TransformPoint({0, 0, 1}));
}

}  // namespace
}  // namespace corvalen::testing
