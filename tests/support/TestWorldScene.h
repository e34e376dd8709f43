// A small world scene for component tests: the economy, the world, the HUD, the pop-up windows, the sound
// cues and the video dispatcher, wired as a real scene would wire them, without the track.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace corvalen::testing {

struct TestWorldScene {
    // Registers "Main" (world 1), "Main_2" (world 2) and an empty "Loader".
    static void Register(platform::Engine& engine);
    // Builds one world's objects into the scene being built.
    static void Build(platform::Engine& engine, int world);

    // The clips the sound controller is given, by name: "reward-a", "reward-b", "level", "camera", "button",
    // "upgrade", "tap".
    static std::shared_ptr<const platform::AudioClip> Clip(const std::string& name);
};

}  // namespace corvalen::testing
