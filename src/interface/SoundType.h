// The game's sound cues, one per kind of game event.
#pragma once

namespace corvalen {

enum class SoundType { Reward = 0, CameraClick = 1, LevelIncome = 2, ButtonClick = 3, Upgrade = 4, TapToSpeed = 5 };

}  // namespace corvalen
