// What the desktop stand-in and the test recorder of the rewarded-video service share: attaching to an engine,
// the listeners, and the delivery of notifications in a later frame's input phase, said once here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/RewardedVideoNotifier.h"
#include "platform/services/RewardedVideoService.h"

namespace corvalen::platform {

class Engine;

class RewardedVideoStandIn : public RewardedVideoService {
public:
    ~RewardedVideoStandIn() override;
    RewardedVideoStandIn(const RewardedVideoStandIn&) = delete;
    RewardedVideoStandIn& operator=(const RewardedVideoStandIn&) = delete;

    // Hooks the delivery into the engine's frame, once (a second Attach is logged and ignored). The hook holds
    // the service's state weakly, so the service and the engine may end in either order.
    void Attach(Engine& engine);

    void AddListener(RewardedVideoListener* listener) override;
    void RemoveListener(RewardedVideoListener* listener) override;
    // The listeners registered now.
    const std::vector<RewardedVideoListener*>& Listeners() const;

protected:
    // The state the engine's hook reaches. A stand-in extends it with its own and may do more each frame.
    struct Core {
        virtual ~Core() = default;
        // Before attaching, notifications count as raised in frame 0, so the first frame delivers them.
        long long Frame() const;
        // Each frame's input phase: delivers what is due.
        virtual void Tick();

        Engine* engine = nullptr;
        RewardedVideoNotifier notifier;
    };

    RewardedVideoStandIn(std::string serviceName, std::shared_ptr<Core> core);

private:
    std::string serviceName_;
    std::shared_ptr<Core> core_;
};

}  // namespace corvalen::platform
