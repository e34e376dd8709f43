// The fixture's set-up: a quiet, repeatable engine.
#include "support/EngineFixture.h"

#include <memory>

#include "platform/base/Log.h"

namespace corvalen::testing {

namespace {

// Builds the engine the tests run on, with a manual clock set to noon on 1 January 2026, a fixed
// random seed, captured logs and recorded audio, and offers helpers to step it. The engine owns
// the clock, and the fixture keeps a reference to it for moving time by hand.
platform::ManualClock& InstallClock(platform::Engine& engine) {
    auto clock = std::make_unique<platform::ManualClock>(*platform::DateTime::FromFields(2026, 1, 1, 12, 0, 0));
    platform::ManualClock& installed = *clock;
    engine.SetClock(std::move(clock));
    return installed;
}

}  // namespace

// The clock reference is set from the engine in the initialiser list, so the engine member must be
// declared before it.
EngineFixture::EngineFixture() : clock(InstallClock(engine)) {
    platform::Log::SetEcho(false);
    platform::Log::ClearCapture();
    engine.GetRandom().Seed(Seed);
    engine.SetAudio(&audio);
}

// The engine holds a plain pointer to the fixture's audio member, so it is detached before the
// members are destroyed.
EngineFixture::~EngineFixture() { engine.SetAudio(nullptr); }

void EngineFixture::StepFrames(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) {
        engine.Step(seconds);
    }
}

int EngineFixture::StepSeconds(double seconds, float frame) {
    int frames = 0;
    double elapsed = 0.0;
    while (elapsed < seconds) {
        engine.Step(frame);
        elapsed += static_cast<double>(frame);
        ++frames;
    }
    return frames;
}

std::vector<std::string> EngineFixture::LogLines() const { return platform::Log::Captured(); }

// The result is dereferenced unchecked, so the fields must form a real date and time.
platform::DateTime EngineFixture::At(int year, int month, int day, int hour, int minute, int second) {
    return *platform::DateTime::FromFields(year, month, day, hour, minute, second);
}

}  // namespace corvalen::testing
