// The game's sound cues, synthesised in code at start: a distinct short clip for each cue, and several
// variants for income so repeated fares do not sound mechanical. No sound file is read.
#pragma once

#include "interface/SoundController.h"

namespace corvalen {

class SoundCues {
public:
    static constexpr int SampleRate = 22050;

    // Gives the controller its clips.
    static void Fill(SoundController& controller);
};

}  // namespace corvalen
