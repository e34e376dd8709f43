// THE RECORDER: the rewarded-video service of tests and scripted runs. It records every call with what was
// passed, answers readiness as the test sets it, and sends whatever notification the test asks for.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/RewardedVideoStandIn.h"

namespace corvalen::platform {

class Engine;

// Nothing is shown and nothing happens by itself: Show is only recorded, and notifications go out only when
// the test emits them. Emitted notifications are delivered like the real service's, in the input phase of
// the next frame of the engine the recorder is attached to, in the order emitted.
class RecordingRewardedVideo final : public RewardedVideoStandIn {
public:
    struct Call {
        enum class Kind { IsInitialized, Initialize, AddListener, RemoveListener, IsReady, Show };
        Kind kind = Kind::IsInitialized;
        // Initialize: the game id; IsReady and Show: the placement.
        std::string argument;
        // Initialize: the test mode asked for.
        bool testMode = false;
        // AddListener and RemoveListener: the listener passed.
        RewardedVideoListener* listener = nullptr;
    };

    RecordingRewardedVideo();
    // Constructs and attaches.
    explicit RecordingRewardedVideo(Engine& engine);
    ~RecordingRewardedVideo() override;

    // Until attached (RewardedVideoStandIn::Attach), emitted notifications wait.

    bool IsInitialized() const override;
    // Recorded; the recorder counts as initialised from then on.
    void Initialize(const std::string& gameId, bool testMode) override;
    void AddListener(RewardedVideoListener* listener) override;
    void RemoveListener(RewardedVideoListener* listener) override;
    // Recorded; true for a placement the test has set ready.
    bool IsReady(const std::string& placement) const override;
    // Recorded only.
    void Show(const std::string& placement) override;

    // Every call, in the order made.
    const std::vector<Call>& Calls() const;
    std::vector<Call> CallsOf(Call::Kind kind) const;
    std::size_t CountOf(Call::Kind kind) const;
    // The placements passed to IsReady, and to Show, in order.
    std::vector<std::string> ReadyQueries() const;
    std::vector<std::string> Shows() const;
    void ClearCalls();

    // As if an earlier scene had initialised the service already (or not).
    void SetInitialized(bool initialized);
    void SetReady(const std::string& placement, bool ready = true);

    void EmitReady(const std::string& placement);
    void EmitStarted(const std::string& placement);
    void EmitError(const std::string& message);
    void EmitFinished(const std::string& placement, VideoResult result);
    // Emitted notifications not yet delivered.
    std::size_t PendingNotifications() const;

private:
    struct State;
    explicit RecordingRewardedVideo(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

}  // namespace corvalen::platform
