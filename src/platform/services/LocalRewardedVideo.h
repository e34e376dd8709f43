// The rewarded-video service where no advertising network is wired in: placements load in a second, and a
// video is a full-screen overlay with a countdown that the player skips or closes. Nothing leaves the device.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/RewardedVideoStandIn.h"

namespace corvalen::platform {

class Engine;
class SceneObject;

// Timing is in real (unscaled) time, so a paused or slowed game does not stretch it:
//   - Initialize: the placements become ready LoadSeconds later, each sending its ready notification.
//   - Show(placement), when ready: the started notification, then the overlay opens on its own canvas above
//     everything else: a backdrop that takes every touch, the title "Rewarded video", a countdown of the
//     whole seconds left of VideoSeconds, and a "Skip" button (skipped). When the countdown ends, "Skip"
//     gives way to a "Close" button (finished). Either closes the overlay and sends the finished notification.
//   - If the overlay is destroyed from outside (a scene change), the video counts as skipped, once.
//   - Showing while a video is open does nothing; an unknown or not-ready placement sends an error.
// Notifications are delivered as RewardedVideoService describes, from a frame-input hook of the engine.
class LocalRewardedVideo final : public RewardedVideoStandIn {
public:
    static constexpr double LoadSeconds = 1.0;
    static constexpr double VideoSeconds = 5.0;
    // Above any canvas the game makes.
    static constexpr int OverlaySortOrder = 30000;
    static constexpr const char* OverlayName = "RewardedVideoOverlay";
    static constexpr const char* TitleText = "Rewarded video";

    // The placements the stand-in serves unless told others.
    static std::vector<std::string> DefaultPlacements();

    explicit LocalRewardedVideo(std::vector<std::string> placements = DefaultPlacements());
    // Constructs and attaches.
    explicit LocalRewardedVideo(Engine& engine, std::vector<std::string> placements = DefaultPlacements());
    ~LocalRewardedVideo() override;

    // Attach (RewardedVideoStandIn) hooks it into the engine's frame, where it also builds its overlays. Until
    // attached, Initialize and Show only log.

    bool IsInitialized() const override;
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement) override;

    // Answers the open video as a script would, closing its overlay: watched to the end, skipped, or failed.
    // False, and nothing happens, when no video is open. A video whose overlay was already destroyed from
    // outside counts as skipped whatever is asked, and these return false.
    bool Finish();
    bool Skip();
    bool Fail();

    // A video has been asked for and not yet answered (its overlay may open only in the next frame).
    bool IsShowing() const;
    // The placement of the open video, or empty.
    std::string ShowingPlacement() const;
    // The open overlay's root object, or nullptr.
    SceneObject* Overlay() const;
    const std::string& GameId() const;
    bool TestMode() const;
    const std::vector<std::string>& Placements() const;

private:
    struct State;
    explicit LocalRewardedVideo(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

}  // namespace corvalen::platform
