// Removes a list of decoration objects one by one after a station is bought (or a staging section opens).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sequence.h"

namespace corvalen {

class DisablingObjects : public platform::Component {
public:
    static constexpr float FirstWait = 0.15f;
    static constexpr float EachWait = 0.1f;

    std::vector<platform::SceneObject*> WhatNeedDisablingObjects;

    void CallDisablingObjects();
    // With n objects the last goes 0.15 + 0.1 × n seconds after the start.
    platform::Sequence CallDisablingObjectsAnim();
};

}  // namespace corvalen
