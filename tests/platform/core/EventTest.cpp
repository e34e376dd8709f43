// Class-level events: subscription order, and subscribers that die before or during a raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "support/EngineFixture.h"
#include "support/LifecycleRecorder.h"

namespace corvalen::testing {
namespace {

using platform::Component;
using platform::Event;

// Checks who hears a raised event and in what order. Each subscription ties a callback to an
// owning component, and the callbacks write names into calls, apart from the lifecycle entries in
// the journal. Tests then destroy owners, subscribe or unsubscribe, some of it from inside a
// callback, and raise again to compare the names heard.
class EventTest : public EngineFixture {
protected:
    std::vector<std::string> calls;
    Event event;

    Component& Subscriber(const std::string& name) {
        Component& component = engine.CreateObject(name).AddComponent<LifecycleRecorder>(name, journal);
        // The name is captured by copy because the callback outlives this call.
        event.Subscribe(component, [this, name] { calls.push_back(name); });
        return component;
    }
};

TEST_F(EventTest, CallsLiveSubscribersInSubscriptionOrderAndDropsDestroyedOnes) {
    Subscriber("a");
    Component& b = Subscriber("b");
    Subscriber("c");
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));

    engine.Destroy(b.Object());
    calls.clear();
    event.Raise();  // marked, not yet gone: already skipped
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    Step();
    // The subscription itself is gone now, not merely skipped: three were made, two are counted.
    EXPECT_EQ(event.SubscriberCount(), 2u);
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(EventTest, SubscriberDestroyedDuringTheRaiseIsNotCalled) {
    Component& killer = Subscriber("killer");
    // A pointer, because the destroying callback must be subscribed ahead of the victim to run
    // first. It is filled in before the raise, when the callback reads it.
    Component* victim = nullptr;
    event.Subscribe(killer, [this, &victim] { engine.Destroy(*victim); });
    victim = &Subscriber("victim");
    Subscriber("after");
    event.Raise();
    // The raise goes on past the skipped victim to the subscriber behind it.
    EXPECT_EQ(calls, (std::vector<std::string>{"killer", "after"}));
}

TEST_F(EventTest, SubscriptionMadeDuringARaiseWaitsForTheNextRaise) {
    Component& a = Subscriber("a");
    bool subscribed = false;
    event.Subscribe(a, [&] {
        // The callback runs in both raises; the flag keeps it to a single added subscription.
        if (!subscribed) {
            subscribed = true;
            event.Subscribe(a, [this] { calls.push_back("late"); });
        }
    });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
}

TEST_F(EventTest, UnsubscribeRemovesOneSubscriptionOrAllOfAnOwner) {
    Component& a = Subscriber("a");
    const auto extra = event.Subscribe(a, [this] { calls.push_back("a2"); });
    Subscriber("b");
    // Removes only the subscription this handle names; the other one of "a" is still heard.
    event.Unsubscribe(extra);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // The component stays alive, so its silence comes from the unsubscribing alone.
    event.UnsubscribeAll(a);
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(EventTest, RaisingWithNoSubscribersDoesNothing) {
    event.Raise();
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace corvalen::testing
