// The rewarded-video dispatcher: start-up, requests, the routing of a finished video, the log lines, and
// a world switch in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/base/Log.h"
#include "platform/services/RecordingRewardedVideo.h"
#include "progress/OfflineEarn.h"
#include "progress/TimeTravelController.h"
#include "services/AdsController.h"
#include "support/WorldFixture.h"
#include "train/X2SpeedController.h"

namespace corvalen::testing {
namespace {

using platform::RecordingRewardedVideo;
using platform::VideoResult;
using Kind = RecordingRewardedVideo::Call::Kind;

// Drives the ads dispatcher against a recording video service and checks which reward a finished
// video pays. The recorder is registered in the constructor, before SetUp starts the world, so the
// first dispatcher finds it in place. A test then requests a kind with ShowVideo and calls Finish,
// which emits the result and steps one frame to deliver it. The kind stays remembered after a
// payment, so the latest request decides every later finish until another replaces it.
class AdsControllerTest : public WorldFixture {
protected:
    AdsControllerTest() {
        video = std::make_shared<RecordingRewardedVideo>(engine);
        engine.AddService<platform::RewardedVideoService>(video);
    }
    void SetUp() override { Start(); }
    // Looks the dispatcher up at each call, so after a world switch the tests reach the new
    // scene's one and not the old.
    AdsController& ads() { return *AdsController::Instance; }
    // The service reports a video as the next frame delivers it.
    void Finish(VideoResult result = VideoResult::Finished) {
        video->EmitFinished("rewardedVideo", result);
        Step();
    }
    std::shared_ptr<RecordingRewardedVideo> video;
};

TEST_F(AdsControllerTest, TheFirstDispatcherStartsTheServiceOnce) {
    ASSERT_EQ(video->CountOf(Kind::Initialize), 1u);
    EXPECT_EQ(video->CallsOf(Kind::Initialize).front().argument, AdsController::PlaceholderGameId);
    EXPECT_FALSE(video->CallsOf(Kind::Initialize).front().testMode);
    EXPECT_EQ(video->CountOf(Kind::AddListener), 1u);
    const auto lines = LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Advertisement.isInitialized"), 1);
}

// The first request comes before the video is ready: nothing is shown, yet the kind is kept. After
// SetReady the second request shows exactly one video.
TEST_F(AdsControllerTest, ARequestShowsOnlyWhenReadyButAlwaysRemembersItsKind) {
    ads().ShowVideo(typeAd::x2Speed);
    EXPECT_EQ(ads().CurTypeAd, typeAd::x2Speed);
    EXPECT_TRUE(video->Shows().empty());
    video->SetReady("rewardedVideo");
    ads().ShowVideo(typeAd::TimeTravel);
    EXPECT_EQ(video->Shows(), (std::vector<std::string>{"rewardedVideo"}));
}

// The recorder is never made ready in this test, so the requests only set the kind, and Finish
// emits the results directly. Money is compared as a difference around each finish, which keeps
// the earlier rewards out of the sums.
TEST_F(AdsControllerTest, AFinishedVideoPaysTheKindOfTheLatestRequest) {
    // Before any request: the tripled level-up reward.
    game().AddMoney(11.0);
    game().GetLevel();
    const double beforeLevel = game().curMoney;
    // Clears the lines of the start and the level-up, so the exact list below holds only what the
    // finish logs.
    platform::Log::ClearCapture();
    Finish();
    // The expected value is a float widened to double, matching a reward worked out in float
    // precision. The double literal 68.445824 would differ by more than this comparison allows.
    EXPECT_DOUBLE_EQ(game().curMoney - beforeLevel, static_cast<double>(68.445824f));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"VideoFinished x3Reward", "RewardedVideoFinished", "showResult "}));

    // Two requests before one finish: the later one is paid.
    ads().ShowVideo(typeAd::TimeTravel);
    ads().ShowVideo(typeAd::x2Speed);
    Finish();
    EXPECT_EQ(X2SpeedController::Instance->SpeedKofX2, 2.0f);
    EXPECT_NEAR(X2SpeedController::Instance->CurrentCountSpeed, 60.0f, 0.02f);  // less this frame's countdown
    Finish();  // two finishes for one request pay twice
    // The second finish adds 60 seconds to what is left of the first, and the tolerance doubles
    // because two frames have now counted down.
    EXPECT_NEAR(X2SpeedController::Instance->CurrentCountSpeed, 120.0f, 0.04f);

    TimeTravelController::Instance->RefreshUI();
    ads().ShowVideo(typeAd::TimeTravel);
    const double beforeTravel = game().curMoney;
    Finish();
    EXPECT_EQ(game().curMoney - beforeTravel, 400.0);  // level 2 since the level-up above

    OfflineEarn::Instance->Reward = 500.0;
    ads().ShowVideo(typeAd::x3RewardOffline);
    const double beforeOffline = game().curMoney;
    Finish();
    // The stored reward of 500 is paid three times over: 500 x 3 = 1500.
    EXPECT_EQ(game().curMoney - beforeOffline, 1500.0);
}

TEST_F(AdsControllerTest, SkippedAndFailedVideosPayNothing) {
    ads().ShowVideo(typeAd::x2Speed);
    platform::Log::ClearCapture();
    Finish(VideoResult::Skipped);
    Finish(VideoResult::Failed);
    // The multiplier stays at its resting value of 1, and each of the two results leaves only the
    // bare result line.
    EXPECT_EQ(X2SpeedController::Instance->SpeedKofX2, 1.0f);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"showResult ", "showResult "}));

    video->EmitStarted("rewardedVideo");
    video->EmitError("no fill");
    Step();
    // Indices 2 and 3 follow the two result lines logged above, since the capture is not cleared
    // in between.
    EXPECT_EQ(LogLines().at(2), "Optional actions to take when the end-users triggers an ad.");
    EXPECT_EQ(LogLines().at(3), "Log the error.");
}

TEST_F(AdsControllerTest, AfterAWorldSwitchAFinishedVideoPaysInTheNewScene) {
    // The player's level is raised before the switch, and the assertion after the frames confirms
    // that world 2 was really reached before the counts are read.
    game().curLvlPlayer = 25;
    WorldController::Instance->SwitchWorld();
    StepFrames(3);
    ASSERT_EQ(WorldController::Instance->CurrentIdWorld, 2);
    EXPECT_EQ(video->CountOf(Kind::Initialize), 1u);  // the new dispatcher finds the service started
    EXPECT_EQ(video->CountOf(Kind::AddListener), 1u);
    ads().ShowVideo(typeAd::x2Speed);
    Finish();
    EXPECT_EQ(X2SpeedController::Instance->SpeedKofX2, 2.0f);
}

// Six handlers are called but four lines expected: a click and a close log nothing.
TEST_F(AdsControllerTest, TheSecondHandlerSetLogsItsLines) {
    platform::Log::ClearCapture();
    ads().onRewardedVideoLoaded(true);
    ads().onRewardedVideoFailedToLoad();
    ads().onRewardedVideoShown();
    ads().onRewardedVideoClicked();
    ads().onRewardedVideoClosed(true);
    ads().onRewardedVideoExpired();
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Video loaded", "Video failed", "Video shown", "Video expired"}));
    ads().ShowVideo(typeAd::x2Speed);
    // This handler also pays by the remembered kind, here the double speed, and not by the amount
    // and currency name passed to it.
    ads().onRewardedVideoFinished(5.0, "coins");
    EXPECT_EQ(X2SpeedController::Instance->SpeedKofX2, 2.0f);
}

}  // namespace
}  // namespace corvalen::testing
