// Starts the social-network service when a world scene begins and reports the app's activation to it.
#pragma once

#include "platform/core/Component.h"

namespace corvalen {

class FacebookController : public platform::Component {
public:
    void InitCallback();

protected:
    void OnFirstFrame() override;
};

}  // namespace corvalen
