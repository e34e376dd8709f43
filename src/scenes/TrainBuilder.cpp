// Car construction shared by the world and staging scenes.
#include "scenes/TrainBuilder.h"

#include <string>

#include "interface/BurstEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/PathFollower.h"
#include "scenes/Mesh.h"
#include "train/Station.h"

namespace corvalen {

using platform::Color;
using platform::MeshShape;
using platform::SceneObject;
using platform::Vector3;

// Lays out one train as objects under the given train object, car by car from the front. Car 0 is
// the locomotive and leaves the loop early, so it gets a tag, a follower, a collider and a body
// but no Vagon. Each later car also gets a connector, an inactive effect and a Vagon pointing at
// these parts. The returned pointers skip the locomotive: 17 wagons make 18 cars and 17 entries.
std::vector<Vagon*> TrainBuilder::Build(platform::Engine& engine, SceneObject& train, platform::TrackPath& track,
                                        const WorldPalette& palette, const Options& options) {
    std::vector<Vagon*> wagons;
    const Vector3 bodySize{1.8f, 1.8f, 2.8f};
    const Vector3 bodyOffset{0, 1.0f, 0};
    for (int i = 0; i <= options.wagons; ++i) {
        const bool locomotive = i == 0;
        SceneObject& car = engine.CreateObject(locomotive ? "Locomotive" : "Wagon" + std::to_string(i), &train);
        car.SetTag(Station::WagonTag);
        auto& follower = car.AddComponent<platform::PathFollower>();
        follower.path = &track;
        follower.speed = options.speed;
        // Negative offsets put cars behind the track's start: with the default 6, the locomotive
        // is at -6 and wagon 2 at -6 - 6.8 = -12.8.
        follower.startOffset = -options.startOffset - CarSpacing * static_cast<float>(i);
        auto& collider = car.AddComponent<platform::BoxCollider>();
        collider.size = bodySize;
        collider.center = bodyOffset;
        auto& body = Mesh(car, MeshShape::Box, locomotive ? palette.locomotive : palette.wagon, bodySize, bodyOffset);
        if (locomotive) {
            Mesh(engine.CreateObject("Chimney", &car), MeshShape::Cylinder, Color{0.15f, 0.15f, 0.15f, 1},
                 {0.6f, 1.2f, 0.6f}, {0, 2.4f, 0.8f});
            continue;
        }
        SceneObject& connector = engine.CreateObject("Connector", &car);
        // Centred at half of CarSpacing, it spans 1.3 to 2.1 and bridges the gap between bodies,
        // 1.4 to 2.0 on straight track; change these numbers together.
        Mesh(connector, MeshShape::Box, Color{0.2f, 0.2f, 0.2f, 1}, {0.4f, 0.4f, 0.8f}, {0, 0.6f, 1.7f});
        SceneObject& effect = engine.CreateObject("BuyVagonVFX", &car);
        Mesh(effect, MeshShape::Sphere, palette.accent, {1.6f, 1.6f, 1.6f}, {0, 1.2f, 0});
        effect.AddComponent<BurstEffect>();
        effect.SetActive(false);
        auto& vagon = car.AddComponent<Vagon>();
        // Wagon 1 takes firstId itself, so entry k of the result has the id firstId + k.
        vagon.IdVagon = std::to_string(options.firstId + i - 1);
        vagon.SelfConnector = &connector;
        vagon.SelfMeshrender = &body;
        vagon.BuyVagonVFX = &effect;
        wagons.push_back(&vagon);
    }
    return wagons;
}

}  // namespace corvalen
