// The rewarded-video recorder: every call noted with what it passed, readiness as the test sets it, and
// emitted notifications delivered like the real service's, on a later frame, to the listeners registered then.
#include "platform/services/RecordingRewardedVideo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/RewardedVideoJournal.h"
#include "platform/services/RewardedVideoService.h"
#include "support/EngineFixture.h"

namespace corvalen::testing {
namespace {

using platform::RecordingRewardedVideo;
using platform::RewardedVideoService;
using platform::VideoResult;
using Kind = RecordingRewardedVideo::Call::Kind;

// Checks a recorder with two sides: the service interface, whose calls are logged in order, and
// test controls that set readiness or queue notifications. Queued notifications wait for the
// recorder's input hook in a later frame and go to the listeners registered at that time, whose
// entries land in a separate journal for each. The fixture registers the first listener itself,
// which already adds a call to the log, and leaves the second to the tests that need it.
class RewardedVideoRecordingTest : public EngineFixture {
protected:
    RewardedVideoRecordingTest() {
        engine.AddService<RewardedVideoService>(owned);
        recorder.AddListener(&first);
    }
    // Both are removed in every test, including those that never added the second, so removing an
    // unknown listener has to be accepted.
    ~RewardedVideoRecordingTest() override {
        recorder.RemoveListener(&first);
        recorder.RemoveListener(&second);
    }

    long long Frame() const { return engine.GetTime().FrameCount(); }
    static std::string At(long long frame, const std::string& what) { return std::to_string(frame) + " " + what; }

    std::shared_ptr<RecordingRewardedVideo> owned = std::make_shared<RecordingRewardedVideo>(engine);
    // Both references name the same object: the tests use this one for the recorder's controls,
    // and the interface reference for calls made the way a game would make them.
    RecordingRewardedVideo& recorder = *owned;
    RewardedVideoService& service = recorder;
    RewardedVideoJournal first{engine, journal};
    std::vector<std::string> secondJournal;
    RewardedVideoJournal second{engine, secondJournal};
};

TEST_F(RewardedVideoRecordingTest, RecordsEveryCallWithWhatItPassed) {
    // Clears the log but not the registration, as the listener list checked further down still
    // holds the first listener.
    recorder.ClearCalls();  // the fixture's own AddListener
    EXPECT_FALSE(service.IsInitialized());
    service.Initialize("1234567", false);
    EXPECT_TRUE(service.IsInitialized());
    service.AddListener(&second);
    // The controls leave no entry in the log. The nine kinds expected below come from interface
    // calls alone, with no gap where SetReady was used.
    recorder.SetReady("rewardedVideo");
    EXPECT_TRUE(service.IsReady("rewardedVideo"));
    EXPECT_FALSE(service.IsReady("Interstitial"));
    service.Show("rewardedVideo");
    service.RemoveListener(&second);
    recorder.SetReady("rewardedVideo", false);
    EXPECT_FALSE(service.IsReady("rewardedVideo"));

    const std::vector<RecordingRewardedVideo::Call>& calls = recorder.Calls();
    const std::vector<Kind> kinds = {Kind::IsInitialized, Kind::Initialize, Kind::IsInitialized, Kind::AddListener,
                                     Kind::IsReady,       Kind::IsReady,    Kind::Show,          Kind::RemoveListener,
                                     Kind::IsReady};
    ASSERT_EQ(calls.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(calls[i].kind, kinds[i]) << "call " << i;
    }
    EXPECT_EQ(calls[1].argument, "1234567");
    EXPECT_FALSE(calls[1].testMode);
    EXPECT_EQ(calls[3].listener, &second);
    EXPECT_EQ(calls[7].listener, &second);
    // Queries are listed with their repeats and whatever they were answered, "Interstitial" being
    // one that returned false.
    EXPECT_EQ(recorder.ReadyQueries(), (std::vector<std::string>{"rewardedVideo", "Interstitial", "rewardedVideo"}));
    EXPECT_EQ(recorder.Shows(), (std::vector<std::string>{"rewardedVideo"}));
    EXPECT_EQ(recorder.CountOf(Kind::IsInitialized), 2u);
    EXPECT_EQ(recorder.Listeners(), (std::vector<platform::RewardedVideoListener*>{&first}));

    // Nothing happens by itself: Show is only recorded.
    StepFrames(3);
    EXPECT_TRUE(journal.empty());

    recorder.SetInitialized(false);
    EXPECT_FALSE(service.IsInitialized());
}

TEST_F(RewardedVideoRecordingTest, EmittedNotificationsArriveInOrderOnTheNextFrame) {
    // Two frames have passed, so the next step is frame 3, the number every entry below carries.
    StepFrames(2);
    // The service is neither initialised nor ready in this test: emitting does not depend on that
    // state, so a test can send any sequence it likes.
    recorder.EmitReady("rewardedVideo");
    recorder.EmitStarted("rewardedVideo");
    recorder.EmitError("no fill");
    recorder.EmitFinished("rewardedVideo", VideoResult::Finished);
    recorder.EmitFinished("Interstitial", VideoResult::Skipped);
    recorder.EmitFinished("rewardedVideo", VideoResult::Failed);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(recorder.PendingNotifications(), 6u);

    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{
                           At(3, "ready rewardedVideo"), At(3, "started rewardedVideo"), At(3, "error no fill"),
                           At(3, "finished rewardedVideo Finished"), At(3, "finished Interstitial Skipped"),
                           At(3, "finished rewardedVideo Failed")}));
    EXPECT_EQ(recorder.PendingNotifications(), 0u);
    // Delivery emptied the queue, so later frames repeat nothing.
    StepFrames(3);
    EXPECT_EQ(journal.size(), 6u);
}

TEST_F(RewardedVideoRecordingTest, EmittedInsideAFrameArrivesInALaterOne) {
    // A hook ahead of the recorder's own emits in frame 2, and a listener emits while being notified:
    // neither reaches anyone in the frame it was emitted in.
    platform::Engine other;
    std::vector<std::string> seen;
    // Lets the hook be registered before the recorder exists, which puts it ahead of the
    // recorder's own hook. It must be set before frame 2, when the hook first follows it.
    RecordingRewardedVideo* late = nullptr;
    other.AddFrameInputHook([&] {
        if (other.GetTime().FrameCount() == 2) {
            late->EmitStarted("rewardedVideo");
        }
    });
    RecordingRewardedVideo hooked(other);
    late = &hooked;
    RewardedVideoJournal watcher(other, seen);
    bool answered = false;
    // Emits during delivery in frame 3, so the answer is due in frame 4. The flag stops the answer
    // from triggering another one.
    watcher.after = [&] {
        if (!answered) {
            answered = true;
            hooked.EmitFinished("rewardedVideo", VideoResult::Finished);
        }
    };
    hooked.AddListener(&watcher);
    for (int i = 0; i < 5; ++i) {
        other.Step(1.0f / 60);
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{At(3, "started rewardedVideo"), At(4, "finished rewardedVideo Finished")}));
    // The watcher is destroyed before the recorder, being declared later, so it is unregistered
    // first.
    hooked.RemoveListener(&watcher);
}

TEST_F(RewardedVideoRecordingTest, DeliveryGoesToTheListenersRegisteredWhenItArrives) {
    recorder.AddListener(&first);  // twice: still called once
    recorder.AddListener(&second);
    recorder.EmitFinished("rewardedVideo", VideoResult::Finished);
    recorder.RemoveListener(&second);  // removed before delivery: not called
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{At(1, "finished rewardedVideo Finished")}));
    EXPECT_TRUE(secondJournal.empty());

    // A listener that drops the next one while being notified: the dropped one is not called.
    recorder.AddListener(&second);
    // The first listener was registered earlier and so is called earlier; its callback removes the
    // second while that one's turn is still to come.
    first.after = [this] { recorder.RemoveListener(&second); };
    recorder.EmitReady("rewardedVideo");
    Step();
    EXPECT_EQ(journal.back(), At(2, "ready rewardedVideo"));
    EXPECT_TRUE(secondJournal.empty());

    // A listener added while one is notified hears only later notifications.
    first.after = [this] { recorder.AddListener(&second); };
    recorder.EmitStarted("rewardedVideo");
    Step();
    EXPECT_TRUE(secondJournal.empty());
    // Otherwise the callback would add the second listener again during the next delivery.
    first.after = nullptr;
    recorder.EmitStarted("Interstitial");
    Step();
    // Only the fourth frame's notification is here: the one in frame 3 was already being delivered
    // when this listener was added.
    EXPECT_EQ(secondJournal, (std::vector<std::string>{At(4, "started Interstitial")}));
}

}  // namespace
}  // namespace corvalen::testing
