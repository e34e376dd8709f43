// The reward a rewarded video was asked for; the dispatcher pays the remembered kind when a video finishes.
#pragma once

namespace corvalen {

enum class typeAd { x3Reward = 0, x3RewardOffline = 1, x2Speed = 2, TimeTravel = 3 };

}  // namespace corvalen
