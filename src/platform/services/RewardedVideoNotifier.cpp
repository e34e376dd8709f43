// Delivery of rewarded-video notifications: a queue ordered by the frame each was raised in.
// Entries are taken off the queue before they run, so a listener that raises more cannot disturb the walk.
#include "platform/services/RewardedVideoNotifier.h"

#include <algorithm>
#include <utility>

namespace corvalen::platform {

void RewardedVideoNotifier::AddListener(RewardedVideoListener* listener) {
    if (listener != nullptr && !HasListener(listener)) {
        listeners_.push_back(listener);
    }
}

void RewardedVideoNotifier::RemoveListener(RewardedVideoListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

bool RewardedVideoNotifier::HasListener(const RewardedVideoListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

void RewardedVideoNotifier::PostReady(long long raisedFrame, const std::string& placement) {
    Post(raisedFrame, [placement](RewardedVideoListener& listener) { listener.OnVideoReady(placement); });
}

void RewardedVideoNotifier::PostStarted(long long raisedFrame, const std::string& placement,
                                        std::function<void()> then) {
    Post(
        raisedFrame, [placement](RewardedVideoListener& listener) { listener.OnVideoStarted(placement); },
        std::move(then));
}

void RewardedVideoNotifier::PostError(long long raisedFrame, const std::string& message) {
    Post(raisedFrame, [message](RewardedVideoListener& listener) { listener.OnVideoError(message); });
}

void RewardedVideoNotifier::PostFinished(long long raisedFrame, const std::string& placement, VideoResult result) {
    Post(raisedFrame,
         [placement, result](RewardedVideoListener& listener) { listener.OnVideoFinished(placement, result); });
}

void RewardedVideoNotifier::Post(long long raisedFrame, Notify notify, std::function<void()> then) {
    pending_.push_back({raisedFrame, std::move(notify), std::move(then)});
}

void RewardedVideoNotifier::DeliverDue(long long currentFrame) {
    // Anything raised while this runs carries currentFrame, so the walk ends before reaching it.
    while (!pending_.empty() && pending_.front().raisedFrame < currentFrame) {
        Pending due = std::move(pending_.front());
        pending_.pop_front();
        const std::vector<RewardedVideoListener*> listeners = listeners_;
        for (RewardedVideoListener* listener : listeners) {
            if (HasListener(listener)) {
                due.notify(*listener);
            }
        }
        if (due.then) {
            due.then();
        }
    }
}

}  // namespace corvalen::platform
