// Frame-loop cost: a scene of many components with per-frame work, events and tweens, stepped headless.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Tweener.h"

namespace {

using corvalen::platform::Component;
using corvalen::platform::Engine;
using corvalen::platform::Event;
using corvalen::platform::Vector3;

// At namespace scope, so it outlives the engines, which are local to each benchmark.
Event moneyChanged;

class Counter final : public Component {
public:
    int frames = 0;
    int refreshes = 0;

protected:
    // Subscribing waits for the first frame, so a Counter reacts to moneyChanged only after its
    // engine has been stepped.
    void OnFirstFrame() override {
        moneyChanged.Subscribe(*this, [this] { ++refreshes; });
    }
    void OnFrame() override { ++frames; }
};

void BM_StepScene(benchmark::State& state) {
    Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& object = engine.CreateObject("Object");
        object.AddComponent<Counter>();
    }
    // Takes the first frame, with its subscriptions, out of the measured loop.
    engine.Step(1.0f / 60);
    for (auto _ : state) {
        engine.Step(1.0f / 60);
    }
    // One item is one component's frame: 1000 objects over 500 iterations make 500,000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StepScene)->Arg(100)->Arg(1000)->Arg(10000);

void BM_RaiseEvent(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 50; ++i) {
        engine.CreateObject("Panel").AddComponent<Counter>();
    }
    // Without this step the 50 counters would not have subscribed yet and Raise would reach none
    // of them.
    engine.Step(1.0f / 60);
    for (auto _ : state) {
        moneyChanged.Raise();
    }
}
BENCHMARK(BM_RaiseEvent);

// No step runs before the loop here, so the first timed iteration includes the engine's first
// frame.
void BM_TweenLabels(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 200; ++i) {
        auto& label = engine.CreateObject("Label");
        label.SetLocalScale(Vector3::Zero());
        engine.Tweens().Scale(label, Vector3::One(), 1000.0f);
    }
    for (auto _ : state) {
        engine.Step(1.0f / 60);
    }
}
BENCHMARK(BM_TweenLabels);

}  // namespace
