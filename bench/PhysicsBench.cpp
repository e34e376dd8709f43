// Physics cost: a train of wagon colliders running round a loop of station triggers, stepped headless at a
// phone's frame rate and at the longest frame step, and ray casts into that scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace {

using corvalen::platform::BoxCollider;
using corvalen::platform::Collider;
using corvalen::platform::Component;
using corvalen::platform::Engine;
using corvalen::platform::Physics;
using corvalen::platform::Quaternion;
using corvalen::platform::SceneObject;
using corvalen::platform::Vector3;

// Wide enough that a whole 1/3 s run at top speed (80 units) strays less from the curve, cutting straight from
// one frame's pose to the next, than the stations reach to either side of the track.
constexpr float TrackRadius = 200.0f;
constexpr float TopSpeed = 240.0f;
constexpr float WagonSpacing = 3.0f;
constexpr int StationCount = 10;

class EntryCounter final : public Component {
public:
    long entries = 0;

protected:
    void OnTriggerEntered(Collider& /*other*/) override { ++entries; }
};

// A closed circular track: the point and heading at a distance along it.
void PlaceOnTrack(SceneObject& object, float along) {
    const float angle = along / TrackRadius;
    object.SetPosition({TrackRadius * std::cos(angle), 0.0f, TrackRadius * std::sin(angle)});
    object.SetRotation(Quaternion::LookRotation({-std::sin(angle), 0.0f, std::cos(angle)}));
}

struct Loop {
    Engine engine;
    std::vector<SceneObject*> wagons;
    std::vector<EntryCounter*> counters;

    explicit Loop(int wagonCount) {
        const float circumference = 2.0f * 3.14159265f * TrackRadius;
        for (int i = 0; i < StationCount; ++i) {
            SceneObject& station = engine.CreateObject("Station");
            PlaceOnTrack(station, circumference * static_cast<float>(i) / StationCount);
            auto& trigger = station.AddComponent<BoxCollider>();
            trigger.size = {12, 4, 6};
            trigger.isTrigger = true;
            counters.push_back(&station.AddComponent<EntryCounter>());
        }
        for (int i = 0; i < wagonCount; ++i) {
            SceneObject& wagon = engine.CreateObject("Wagon");
            wagon.SetTag("Vagon");
            wagon.AddComponent<BoxCollider>().size = {1.5f, 1.5f, 2.5f};
            wagons.push_back(&wagon);
        }
    }

    void Run(float along) {
        for (std::size_t i = 0; i < wagons.size(); ++i) {
            PlaceOnTrack(*wagons[i], along - WagonSpacing * static_cast<float>(i));
        }
    }

    long Entries() const {
        long total = 0;
        for (const EntryCounter* counter : counters) {
            total += counter->entries;
        }
        return total;
    }
};

// Args: wagons, frames per second (60, or 3 for the longest step the engine takes).
void BM_TrainPassingStations(benchmark::State& state) {
    const auto wagonCount = static_cast<int>(state.range(0));
    const float step = 1.0f / static_cast<float>(state.range(1));
    Loop loop(wagonCount);
    float along = 0.0f;
    loop.Run(along);
    loop.engine.Step(step);
    const long before = loop.Entries();
    for (auto _ : state) {
        along += TopSpeed * step;
        loop.Run(along);
        loop.engine.Step(step);
    }
    state.counters["entries/step"] =
        benchmark::Counter(static_cast<double>(loop.Entries() - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * wagonCount);
}
BENCHMARK(BM_TrainPassingStations)->Args({18, 60})->Args({18, 3})->Args({180, 60})->Args({1800, 60});

void BM_RaycastOntoTheTrack(benchmark::State& state) {
    Loop loop(18);
    loop.Run(0.0f);
    loop.engine.Step(1.0f / 60);
    const Physics& physics = Physics::Of(loop.engine);
    const corvalen::platform::Ray ray{{TrackRadius, 50.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(physics.Raycast(ray));
    }
}
BENCHMARK(BM_RaycastOntoTheTrack);

}  // namespace
