// The desktop backend's frame loop and its place in the engine: real-time frames, nothing stepped while minimised,
// no frame after a close, and the engine let go of when the backend goes.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/SdlBackend.h"
#include "support/EngineFixture.h"
#include "support/OffscreenBackend.h"

namespace corvalen::testing {
namespace {

class SdlBackendTest : public EngineFixture {
protected:
    SdlBackendTest() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine.SetAudio(nullptr);
        std::string error;
        backend = OpenOffscreenBackend(engine, error, platform::WindowSettings{}.width,
                                       platform::WindowSettings{}.height, true);
    }
    ~SdlBackendTest() override { unsetenv("SDL_AUDIODRIVER"); }

    void SetUp() override { ASSERT_NE(backend, nullptr) << "no offscreen window"; }

    void PushWindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = backend->Window().Id();
        event.window.event = what;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<platform::SdlBackend> backend;
};

TEST_F(SdlBackendTest, EachFrameStepsTheRealTimeSinceTheLastOne) {
    ASSERT_TRUE(backend->RunFrame());
    EXPECT_EQ(engine.GetTime().FrameCount(), 1);
    EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), 1.0f / 60.0f);  // the first frame has no last one
    ASSERT_TRUE(backend->RunFrame());
    ASSERT_TRUE(backend->RunFrame());
    // Without vsync the loop keeps to 60 frames a second, so the frames after the first are at least that long.
    EXPECT_GE(engine.GetTime().FrameCount(), 3);
    EXPECT_GE(engine.GetTime().UnscaledDeltaTime(), 0.9f / 60.0f);
    EXPECT_LE(engine.GetTime().DeltaTime(), platform::Time::MaximumDeltaTime);
}

TEST_F(SdlBackendTest, AMinimisedGameStepsNothingUntilItIsRestored) {
    ASSERT_TRUE(backend->RunFrame());
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(backend->RunFrame());
    ASSERT_TRUE(backend->RunFrame());
    EXPECT_EQ(engine.GetTime().FrameCount(), 1);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(backend->RunFrame());
    EXPECT_EQ(engine.GetTime().FrameCount(), 2);
    EXPECT_FLOAT_EQ(engine.GetTime().DeltaTime(), 1.0f / 60.0f);  // the time away is not played back
}

TEST_F(SdlBackendTest, AfterACloseNoFrameIsStepped) {
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(backend->RunFrame());
    EXPECT_TRUE(backend->CloseRequested());
    EXPECT_EQ(engine.GetTime().FrameCount(), 0);
}

TEST_F(SdlBackendTest, WhileOpenItIsTheEnginesSoundAndLetsGoWhenItCloses) {
    ASSERT_NE(engine.Audio(), nullptr);
    EXPECT_FALSE(engine.Audio()->IsSilent());
    backend.reset();
    EXPECT_EQ(engine.Audio(), nullptr);
    Step();  // no renderer left to draw with: the frame runs headless
    EXPECT_EQ(engine.GetTime().FrameCount(), 1);
}

}  // namespace
}  // namespace corvalen::testing
