// Builds a train on a track for the scene builders: a locomotive that earns as a car, then the wagons, each
// riding the track behind the one before, with its body, connector, collider and purchase effect.
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/TrackPath.h"
#include "progress/WorldPalette.h"
#include "train/Vagon.h"

namespace corvalen {

class TrainBuilder {
public:
    static constexpr float CarSpacing = 3.4f;

    struct Options {
        int wagons = 17;
        int firstId = 1;  // the wagons' IdVagon run from here
        float startOffset = 6.0f;  // how far behind the track's start the locomotive stands
        float speed = 0.0f;  // the followers' own speed (a train without speed composition)
    };

    // The wagons, in purchase order; the cars go under train.
    static std::vector<Vagon*> Build(platform::Engine& engine, platform::SceneObject& train, platform::TrackPath& track,
                                     const WorldPalette& palette, const Options& options);
};

}  // namespace corvalen
