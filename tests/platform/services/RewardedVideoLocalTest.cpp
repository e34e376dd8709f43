// The desktop rewarded-video stand-in: readiness a second after initialising, a video played as a countdown
// overlay that is answered once (closed, skipped, scripted, or lost to a scene change), and never early.
#include "platform/services/LocalRewardedVideo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/base/Log.h"
#include "platform/services/RewardedVideoService.h"
#include "platform/services/RewardedVideoJournal.h"
#include "platform/ui/UiTestScene.h"
#include "support/LifecycleRecorder.h"

namespace corvalen::testing {
namespace {

using platform::LocalRewardedVideo;
using platform::RewardedVideoService;
using platform::SceneObject;
using platform::TextLabel;
using platform::Vector2;

// Plays the local rewarded-video service through a stepped engine and a touch-driven UI, and
// checks what its listener writes to the journal. Control runs from Initialize, through about a
// second of loading, to Show; the overlay opens on the following step and is then closed, skipped,
// answered by a script or destroyed. The overlay goes away at once when answered, but the
// notification waits for the next frame, so tests step once more before reading the journal.
// MakeReady has to come before Open, because a Show that is refused opens no overlay. Readiness
// outlasts a video, so one MakeReady serves several Opens.
constexpr Vector2 Centre{540, 960};

class RewardedVideoLocalTest : public UiFixture {
protected:
    RewardedVideoLocalTest() {
        engine.AddService<RewardedVideoService>(owned);
        video.AddListener(&listener);
    }
    // The listener is a member of this class and is destroyed before the inherited engine it
    // reads, so it is unregistered here while both still exist.
    ~RewardedVideoLocalTest() override { video.RemoveListener(&listener); }

    long long Frame() const { return engine.GetTime().FrameCount(); }
    static std::string At(long long frame, const std::string& what) { return std::to_string(frame) + " " + what; }

    // Initialised, placements ready and their notifications delivered; the journal starts empty.
    void MakeReady() {
        // Loading ends during StepSeconds, and the ready notifications need one frame more, hence
        // the extra Step. Without it they would arrive after the journal is cleared and turn up in
        // the test's own entries. On a service already initialised this call changes nothing.
        video.Initialize("1234567", false);
        StepSeconds(LocalRewardedVideo::LoadSeconds);
        Step();
        ASSERT_TRUE(video.IsReady("rewardedVideo"));
        journal.clear();
    }

    // Asks for the rewarded placement and steps into the frame its overlay opens in.
    void Open() {
        // On return the journal holds the "started" entry of this frame and the countdown stands
        // at its full 5 seconds. A failed assertion here leaves only this helper, and the test
        // body goes on.
        video.Show("rewardedVideo");
        Step();
        ASSERT_NE(video.Overlay(), nullptr);
    }

    bool Shown(const char* name) { return Ui().FindElement(name) != nullptr; }

    std::string Countdown() {
        SceneObject* element = Ui().FindElement("Countdown");
        return element != nullptr ? element->GetComponent<TextLabel>()->Text() : "<none>";
    }

    void TapElement(const char* name) {
        const auto centre = Ui().ScreenCentreOf(name);
        ASSERT_TRUE(centre.has_value()) << name << " is not shown";
        Tap(*centre);
    }

    // Counts entries that contain the text anywhere, and case matters: "finished" matches the kind
    // of notification whatever its result, while "Finished" matches only the result. "7 finished
    // rewardedVideo Skipped" counts for the first and not for the second.
    std::size_t CountOf(const std::string& part) const {
        return static_cast<std::size_t>(std::count_if(journal.begin(), journal.end(), [&part](const std::string& e) {
            return e.find(part) != std::string::npos;
        }));
    }

    std::shared_ptr<LocalRewardedVideo> owned = std::make_shared<LocalRewardedVideo>(engine);
    LocalRewardedVideo& video = *owned;
    RewardedVideoJournal listener{engine, journal};
};

TEST_F(RewardedVideoLocalTest, NotificationsComeInTheNextFramesInputPhaseNeverInsideTheCall) {
    ASSERT_EQ(engine.FindService<RewardedVideoService>(), &video);
    // The probe shares the listener's journal, which outlives the engine and so the probe's last calls.
    engine.CreateObject("Probe").AddComponent<LifecycleRecorder>("probe", journal);
    bool askedAgain = false;
    listener.after = [this, &askedAgain] {
        if (!askedAgain) {
            askedAgain = true;
            video.Show("rewardedVideo");  // raised while delivering: waits for the next frame
        }
    };

    // Nothing has been initialised, so this is refused and raises an error notification, the
    // simplest one to provoke.
    video.Show("rewardedVideo");
    EXPECT_EQ(journal, (std::vector<std::string>{"probe:created", "probe:enabled"}));
    Step();
    ASSERT_EQ(journal.size(), 5u);
    // Before the first-frame and per-frame phases of the frame it arrived in.
    EXPECT_EQ(journal[2].rfind(At(1, "error "), 0), 0u) << journal[2];
    EXPECT_EQ(journal[3], "probe:first");
    EXPECT_EQ(journal[4], "probe:frame");
    Step();
    ASSERT_EQ(journal.size(), 7u);
    EXPECT_EQ(journal[5].rfind(At(2, "error "), 0), 0u) << journal[5];
    EXPECT_EQ(journal[6], "probe:frame");
    // The callback holds a reference to a local of this test, so it is dropped before that local
    // goes out of scope.
    listener.after = nullptr;
}

TEST_F(RewardedVideoLocalTest, PlacementsBecomeReadyOneRealSecondAfterInitialising) {
    StepFrames(3);
    engine.GetTime().SetTimeScale(0.0f);  // a paused game does not hold the loading back
    EXPECT_FALSE(video.IsInitialized());
    video.Initialize("1234567", true);
    EXPECT_TRUE(video.IsInitialized());
    EXPECT_EQ(video.GameId(), "1234567");
    EXPECT_TRUE(video.TestMode());
    EXPECT_FALSE(video.IsReady("rewardedVideo"));

    Step(0.5f);
    video.Initialize("999", false);  // ignored: neither the id nor the loading restarts
    // 0.5 + 0.49 leaves loading 0.01 s short of its second, and the 0.02 below takes it past. Had
    // the second Initialize restarted it, only 0.51 s would have been counted by then.
    Step(0.49f);
    EXPECT_FALSE(video.IsReady("rewardedVideo"));
    EXPECT_FALSE(video.IsReady("Interstitial"));
    Step(0.02f);
    EXPECT_TRUE(video.IsReady("rewardedVideo"));
    EXPECT_TRUE(video.IsReady("Interstitial"));
    EXPECT_FALSE(video.IsReady("Banner"));
    // Readiness can be queried one frame before it is announced: IsReady is already true here, and
    // the two notifications follow on the next step.
    EXPECT_TRUE(journal.empty());

    Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{At(Frame(), "ready rewardedVideo"), At(Frame(), "ready Interstitial")}));
    StepSeconds(3.0);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(video.GameId(), "1234567");
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(RewardedVideoLocalTest, AFullVideoCountsDownThenCloseReportsFinishedOnce) {
    MakeReady();
    video.Show("rewardedVideo");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(video.IsShowing());
    EXPECT_EQ(video.ShowingPlacement(), "rewardedVideo");

    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{At(Frame(), "started rewardedVideo")}));
    ASSERT_NE(video.Overlay(), nullptr);
    // The last canvas in the list is the topmost one, so this checks that the overlay lies above
    // the others.
    const platform::Canvas* top = Ui().Canvases().back();
    EXPECT_EQ(&top->Object(), video.Overlay());
    EXPECT_EQ(Ui().FindElement("Title")->GetComponent<TextLabel>()->Text(), "Rewarded video");
    EXPECT_EQ(Countdown(), "5");
    EXPECT_TRUE(Shown("Skip"));
    EXPECT_FALSE(Shown("Close"));

    // The label rounds the remaining time up. After 60 frames exactly 4 s remain and it reads "4";
    // after 299 frames about 0.017 s remains and it still reads "1", turning to "0" on frame 300,
    // when Close takes the place of Skip.
    for (const char* left : {"4", "3", "2", "1"}) {
        StepFrames(60);
        EXPECT_EQ(Countdown(), left);
        EXPECT_FALSE(Shown("Close")) << "with " << left << " s left";
    }
    StepFrames(59);
    EXPECT_EQ(Countdown(), "1");
    EXPECT_FALSE(Shown("Close"));
    Step();  // 5 s since the overlay opened
    EXPECT_EQ(Countdown(), "0");
    EXPECT_TRUE(Shown("Close"));
    EXPECT_FALSE(Shown("Skip"));
    EXPECT_EQ(journal.size(), 1u) << "the end of the countdown alone reports nothing";

    TapElement("Close");
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(video.Overlay(), nullptr);
    Step();
    EXPECT_EQ(journal.back(), At(Frame(), "finished rewardedVideo Finished"));
    // Further frames add no second report: the journal stays at one start and one finish.
    StepSeconds(2.0);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_FALSE(video.IsShowing());
    EXPECT_FALSE(Shown("Backdrop"));
    EXPECT_TRUE(video.IsReady("rewardedVideo"));
}

TEST_F(RewardedVideoLocalTest, SkipReportsSkippedAndANewVideoCanFollow) {
    MakeReady();
    Open();
    const long long opened = Frame();
    StepSeconds(2.0);
    TapElement("Skip");
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{At(opened, "started rewardedVideo"),
                                                 At(Frame(), "finished rewardedVideo Skipped")}));
    // The capital matters here, since the skipped entry itself contains "finished".
    EXPECT_EQ(CountOf("Finished"), 0u);
    EXPECT_FALSE(Shown("Backdrop"));

    Open();
    EXPECT_EQ(journal.back(), At(Frame(), "started rewardedVideo"));
    EXPECT_EQ(Countdown(), "5");
}

TEST_F(RewardedVideoLocalTest, AScriptAnswersTheOpenVideoOnce) {
    struct Case {
        int answer;  // 0 finish, 1 skip, 2 fail
        const char* result;
    };
    // Each of the three returns whether there was an open video to answer, which is what the
    // checks on first and second rely on.
    auto answer = [this](int which) { return which == 0 ? video.Finish() : which == 1 ? video.Skip() : video.Fail(); };
    const Case cases[] = {{0, "Finished"}, {1, "Skipped"}, {2, "Failed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // True on the first pass only, as placements stay ready after a video has been answered.
        if (!video.IsReady("rewardedVideo")) {
            MakeReady();
        }
        journal.clear();
        Open();
        const long long opened = Frame();
        const bool first = answer(c.answer);
        // Asked before any step, so the first answer must end the video at once, even though its
        // notification is still waiting for the next frame.
        const bool second = answer(c.answer);
        EXPECT_TRUE(first);
        EXPECT_FALSE(second) << "nothing is open any more";
        EXPECT_FALSE(video.Finish());
        StepFrames(4);
        const std::string finished = std::string("finished rewardedVideo ") + c.result;
        EXPECT_EQ(journal, (std::vector<std::string>{At(opened, "started rewardedVideo"), At(opened + 1, finished)}));
        EXPECT_FALSE(Shown("Backdrop"));
    }

    // Answered before its overlay opened: the overlay never opens.
    journal.clear();
    video.Show("Interstitial");
    // Show counts as an open video before the overlay exists, so the answer is accepted. Both
    // notifications then arrive in the same frame, started before finished.
    EXPECT_TRUE(video.Finish());
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{At(Frame(), "started Interstitial"),
                                                 At(Frame(), "finished Interstitial Finished")}));
    EXPECT_EQ(video.Overlay(), nullptr);
    EXPECT_FALSE(Shown("Backdrop"));
}

TEST_F(RewardedVideoLocalTest, TheOverlayTakesEveryTouchAimedAtTheGameUnderIt) {
    platform::Canvas& game = MakeCanvas("Popups", 1000);
    int clicks = 0;
    MakeButton("Collect", game.Object(), {0.5f, 0.5f}, {1080, 1920}, clicks);
    MakeReady();
    // Shows that the button does receive taps at this point; otherwise an unchanged count under
    // the overlay would prove nothing.
    Tap(Centre);
    ASSERT_EQ(clicks, 1);

    Open();
    // The centre and two opposite corners, each 20 units in from the edges, so an overlay covering
    // only the middle would fail.
    for (const Vector2 point : {Centre, Vector2{20, 20}, Vector2{1060, 1900}}) {
        Tap(point);
        EXPECT_NE(Ui().ElementAt(point), nullptr);
        EXPECT_TRUE(Ui().ElementAt(point)->IsChildOf(*video.Overlay()));
    }
    EXPECT_EQ(clicks, 1);

    video.Skip();
    Tap(Centre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(RewardedVideoLocalTest, AVideoWhoseOverlayIsLostToASceneChangeIsSkippedOnce) {
    engine.Scenes().Register("World", [](platform::Engine& e) { e.CreateObject("Station"); });
    engine.Scenes().LoadSceneAsync("World");
    Step();
    MakeReady();
    // Before the countdown ends, and after Close has appeared.
    for (const double watched : {2.0, 6.0}) {
        SCOPED_TRACE(watched);
        journal.clear();
        Open();
        StepSeconds(watched);
        engine.Scenes().LoadSceneAsync("World");
        Step();
        EXPECT_EQ(video.Overlay(), nullptr);
        EXPECT_FALSE(video.Finish()) << "already over";
        // Longer than a whole countdown, so a leftover timer would have time to send a second
        // report.
        StepSeconds(6.0);
        EXPECT_EQ(CountOf("finished"), 1u);
        EXPECT_EQ(CountOf("finished rewardedVideo Skipped"), 1u);
        EXPECT_FALSE(video.IsShowing());
    }

    // Destroyed from outside, then answered by a script before the service noticed: still skipped.
    journal.clear();
    Open();
    const long long opened = Frame();
    StepSeconds(6.0);
    engine.Destroy(*video.Overlay());
    // Refused although the countdown had ended, and the refusal does not swallow the report:
    // Skipped still arrives on the next step.
    EXPECT_FALSE(video.Finish());
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{At(opened, "started rewardedVideo"),
                                                 At(Frame(), "finished rewardedVideo Skipped")}));
}

TEST_F(RewardedVideoLocalTest, RefusedShowsReportAClearErrorOnTheNextFrame) {
    struct Case {
        const char* what;
        const char* placement;
        double loaded;  // seconds since Initialize, or negative for never initialised
        const char* message;
    };
    const Case cases[] = {
        {"not initialised", "rewardedVideo", -1.0, "\"rewardedVideo\" cannot be shown: the service is not initialised"},
        {"still loading", "rewardedVideo", 0.5, "\"rewardedVideo\" cannot be shown: it is not ready yet"},
        {"unknown placement", "Banner", 2.0, "\"Banner\" cannot be shown: no such placement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine and service for each case, because initialising cannot be undone and one
        // case needs a service that never was. Frame numbers therefore start again too.
        platform::Engine other;
        LocalRewardedVideo service(other);
        std::vector<std::string> seen;
        RewardedVideoJournal watcher(other, seen);
        service.AddListener(&watcher);
        if (c.loaded >= 0.0) {
            service.Initialize("1234567", false);
            // One long step stands for the whole wait: 0.5 s leaves the placements loading, while
            // 2.0 s is past the one-second load, so "Banner" is refused for its name and not for
            // being early.
            other.Step(static_cast<float>(c.loaded));
            other.Step(0.0f);  // delivers the ready notifications, if any
            seen.clear();
        }
        platform::Log::ClearCapture();
        service.Show(c.placement);
        EXPECT_TRUE(seen.empty());
        EXPECT_FALSE(service.IsShowing());
        other.Step(1.0f / 60);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].find(c.message), std::string::npos) << seen[0];
        EXPECT_EQ(seen[0].rfind(At(other.GetTime().FrameCount(), "error "), 0), 0u) << seen[0];
        EXPECT_EQ(platform::Log::Captured().size(), 1u) << "the error is also logged";
        EXPECT_EQ(service.Overlay(), nullptr);
        // The watcher was declared after the service and is destroyed first, so it has to be
        // unregistered before the loop body ends.
        service.RemoveListener(&watcher);
    }
}

TEST_F(RewardedVideoLocalTest, ShowingWhileAVideoIsOpenDoesNothing) {
    MakeReady();
    Open();
    video.Show("rewardedVideo");
    video.Show("Interstitial");
    StepSeconds(1.0);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(video.ShowingPlacement(), "rewardedVideo");
    std::size_t overlays = 0;
    for (SceneObject* root : engine.RootObjects()) {
        overlays += root->Name() == LocalRewardedVideo::OverlayName ? 1 : 0;
    }
    EXPECT_EQ(overlays, 1u);
    // One second into the first video, so the refused calls did not restart its countdown at 5.
    EXPECT_EQ(Countdown(), "4");
}

}  // namespace
}  // namespace corvalen::testing
