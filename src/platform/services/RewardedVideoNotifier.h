// The listeners of a rewarded-video service and the notifications waiting for them, shared by the desktop
// stand-in and the test recorder so both deliver exactly alike: in a later frame, in the order raised.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/RewardedVideoListener.h"

namespace corvalen::platform {

// Each notification carries the frame it was raised in and is delivered by the first DeliverDue of a later
// frame, so nothing reaches a listener from inside the call that raised it. The service calls DeliverDue
// from a frame-input hook of its engine.
class RewardedVideoNotifier {
public:
    using Notify = std::function<void(RewardedVideoListener&)>;

    // A null listener, or one already registered, is ignored.
    void AddListener(RewardedVideoListener* listener);
    void RemoveListener(RewardedVideoListener* listener);
    const std::vector<RewardedVideoListener*>& Listeners() const { return listeners_; }
    bool HasListener(const RewardedVideoListener* listener) const;

    void PostReady(long long raisedFrame, const std::string& placement);
    void PostStarted(long long raisedFrame, const std::string& placement, std::function<void()> then = {});
    void PostError(long long raisedFrame, const std::string& message);
    void PostFinished(long long raisedFrame, const std::string& placement, VideoResult result);
    // then runs once the notification has gone to every listener (the stand-in opens its overlay there).
    void Post(long long raisedFrame, Notify notify, std::function<void()> then = {});

    // Delivers, in order, every notification raised before currentFrame. A listener may add or remove
    // listeners (one removed before its turn is not called) and raise notifications, which wait for the
    // next frame.
    void DeliverDue(long long currentFrame);
    std::size_t PendingCount() const { return pending_.size(); }

private:
    struct Pending {
        long long raisedFrame = 0;
        Notify notify;
        std::function<void()> then;
    };

    std::vector<RewardedVideoListener*> listeners_;
    std::deque<Pending> pending_;
};

}  // namespace corvalen::platform
