// The social-network stand-in and recorder: a start completes its one callback on a later frame, never inside
// the call that asked for it, and a start asked for twice still completes once.
#include "platform/services/LocalSocialNetwork.h"
#include "platform/services/RecordingSocialNetwork.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "support/EngineFixture.h"

namespace corvalen::platform {
namespace {

// Exercises two social-network services through one interface: a local one that completes a start
// by itself on a later engine frame, and a recorder that completes when the test tells it to. The
// callbacks made by the fixture note the frame and the service's readiness at completion, which
// shows both when a start ended and that its state was settled before the callback ran. A start
// asked for while another is pending is merged into it, and its callback is dropped.
class SocialNetworkTest : public testing::EngineFixture {
protected:
    // Counts completions and notes, for each, the frame it came in and whether the service was ready then.
    std::function<void()> Counting(const SocialNetwork& service) {
        // Holds the service by reference, so it must not run once the service is gone. On the
        // recorder its IsInitialized query is itself logged as a call.
        return [this, &service] {
            completionFrames.push_back(engine.GetTime().FrameCount());
            readyAtCompletion.push_back(service.IsInitialized());
        };
    }

    std::vector<long long> completionFrames;
    std::vector<bool> readyAtCompletion;
};

// Starts the service on its first frame, as the game's start-up component does.
class StartsOnFirstFrame : public Component {
public:
    StartsOnFirstFrame(SocialNetwork& service, std::function<void()> callback)
        : service_(service), callback_(std::move(callback)) {}

protected:
    // Runs after the input hooks of the same frame, so a start asked for here has missed that
    // frame's delivery and waits for the next.
    void OnFirstFrame() override { service_.Initialize(callback_); }

private:
    SocialNetwork& service_;
    std::function<void()> callback_;
};

TEST_F(SocialNetworkTest, TheStandInCompletesOnceOnTheNextFrame) {
    SocialNetwork& service = engine.AddService<SocialNetwork>(std::make_shared<LocalSocialNetwork>(engine));
    ASSERT_EQ(engine.FindService<SocialNetwork>(), &service);
    // Moves to frame 2, so the completion expected in frame 3 cannot be confused with the engine's
    // first frame.
    StepFrames(2);

    service.Initialize(Counting(service));
    EXPECT_TRUE(completionFrames.empty()) << "never inside the call";
    EXPECT_FALSE(service.IsInitialized());

    Step();
    EXPECT_EQ(completionFrames, (std::vector<long long>{3}));
    EXPECT_EQ(readyAtCompletion, (std::vector<bool>{true}));
    StepFrames(5);
    EXPECT_EQ(completionFrames.size(), 1u);
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(SocialNetworkTest, AStartAskedForDuringAFrameCompletesInALaterOne) {
    // A hook ahead of the service's own, and a first-frame call: both ask inside a frame, before or after
    // the service's hook has run in it.
    LocalSocialNetwork* service = nullptr;
    engine.AddFrameInputHook([&] {
        if (engine.GetTime().FrameCount() == 2) {
            service->Initialize(Counting(*service));
        }
    });
    LocalSocialNetwork early(engine);
    service = &early;
    StepFrames(3);
    EXPECT_EQ(completionFrames, (std::vector<long long>{3}));

    LocalSocialNetwork late(engine);
    engine.CreateObject("Starter").AddComponent<StartsOnFirstFrame>(late, Counting(late));
    Step();
    EXPECT_TRUE(late.InitializePending());
    EXPECT_EQ(completionFrames.size(), 1u);
    Step();
    // The component asked in frame 4, after the service's hook had run, so its completion falls in
    // frame 5.
    EXPECT_EQ(completionFrames, (std::vector<long long>{3, 5}));
    EXPECT_TRUE(late.IsInitialized());
}

TEST_F(SocialNetworkTest, ASecondStartWhileOneIsUnderWayDoesNotRunACallbackTwice) {
    LocalSocialNetwork service(engine);
    const std::function<void()> callback = Counting(service);
    int second = 0;
    service.Initialize(callback);
    service.Initialize(callback);
    // A different callback is dropped as well: the start under way keeps the one it was first
    // given, and this counter stays at 0.
    service.Initialize([&] { ++second; });
    StepFrames(4);
    EXPECT_EQ(completionFrames, (std::vector<long long>{1}));
    EXPECT_EQ(second, 0);

    // Once started, a further start still completes its callback, a frame later.
    service.Initialize(callback);
    EXPECT_EQ(completionFrames.size(), 1u);
    Step();
    EXPECT_EQ(completionFrames, (std::vector<long long>{1, 5}));
    EXPECT_EQ(readyAtCompletion, (std::vector<bool>{true, true}));
}

TEST_F(SocialNetworkTest, ACallbackMayStartTheServiceAgain) {
    LocalSocialNetwork service(engine);
    int runs = 0;
    // Captures itself by reference to start the service again from inside its own completion. The
    // pending start must be cleared before the callback runs, or this request would be merged into
    // the one just ending and lost. The counter limits it to one restart.
    std::function<void()> again = [&] {
        if (++runs == 1) {
            service.Initialize(again);
        }
    };
    service.Initialize(again);
    Step();
    EXPECT_EQ(runs, 1);
    Step();
    EXPECT_EQ(runs, 2);
    StepFrames(3);
    EXPECT_EQ(runs, 2);
}

TEST_F(SocialNetworkTest, ActivationsAreCountedAndAServiceGoneBeforeItsEngineDeliversNothing) {
    {
        LocalSocialNetwork service(engine);
        service.ActivateApp();
        service.ActivateApp();
        EXPECT_EQ(service.Activations(), 2);
        EXPECT_FALSE(service.IsInitialized()) << "activating does not start it";
        service.Initialize(Counting(service));
    }
    StepFrames(2);
    EXPECT_TRUE(completionFrames.empty());
}

TEST_F(SocialNetworkTest, TheRecorderCompletesWhenTheTestSaysWithEitherOutcome) {
    RecordingSocialNetwork service;
    EXPECT_FALSE(service.Complete()) << "nothing under way";
    EXPECT_FALSE(service.IsInitialized());
    service.Initialize(Counting(service));
    service.Initialize(Counting(service));
    StepFrames(3);
    EXPECT_TRUE(completionFrames.empty()) << "the recorder waits for the test";
    EXPECT_TRUE(service.InitializePending());

    // Complete runs the callback inside the call, without a step. The two starts above give one
    // completion, and false leaves the service not ready when the callback asks.
    EXPECT_TRUE(service.Complete(false));
    EXPECT_EQ(readyAtCompletion, (std::vector<bool>{false}));
    EXPECT_FALSE(service.Complete());
    EXPECT_EQ(completionFrames.size(), 1u);

    service.Initialize(Counting(service));
    EXPECT_TRUE(service.Complete(true));
    service.ActivateApp();
    EXPECT_EQ(readyAtCompletion, (std::vector<bool>{false, true}));
    // Two of the three IsInitialized entries come from the callbacks, one within each successful
    // Complete. Complete and InitializePending are not logged themselves.
    EXPECT_EQ(service.Calls(), (std::vector<std::string>{"IsInitialized", "Initialize", "Initialize", "IsInitialized",
                                                         "Initialize", "IsInitialized", "ActivateApp"}));
    // Merged starts are still counted: two before the first completion and one after it.
    EXPECT_EQ(service.CountOf(RecordingSocialNetwork::InitializeCall), 3);

    service.ClearCalls();
    service.SetInitialized(false);
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_EQ(service.Calls(), (std::vector<std::string>{"IsInitialized"}));
}

}  // namespace
}  // namespace corvalen::platform
