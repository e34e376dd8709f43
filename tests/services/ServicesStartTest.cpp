// Analytics and the social network start with every world scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingSocialNetwork.h"
#include "support/WorldFixture.h"

namespace corvalen::testing {
namespace {

// Checks how often opening a world starts analytics and the social network, by counting calls on
// two recorders and lines in the captured log. Both recorders are registered in the fixture's
// constructor, and each test calls Start itself, so the services are in place before the first
// scene looks for them. The social network starts asynchronously: nothing is activated until the
// test ends the pending start with Complete, whose argument says whether it succeeded.
long Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<long>(std::count(lines.begin(), lines.end(), line));
}

using platform::RecordingAnalytics;
using platform::RecordingSocialNetwork;

class ServicesStartTest : public WorldFixture {
protected:
    ServicesStartTest() {
        analytics = std::make_shared<RecordingAnalytics>();
        social = std::make_shared<RecordingSocialNetwork>();
        engine.AddService<platform::Analytics>(analytics);
        engine.AddService<platform::SocialNetwork>(social);
    }
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<RecordingSocialNetwork> social;
};

TEST_F(ServicesStartTest, TheFirstSceneStartsBothServicesAndTheCallbackRunsOnce) {
    Start();
    EXPECT_EQ(analytics->InitializeCalls(), 1);
    EXPECT_EQ(social->CountOf(RecordingSocialNetwork::InitializeCall), 1);
    EXPECT_EQ(social->CountOf(RecordingSocialNetwork::ActivateAppCall), 0);
    ASSERT_TRUE(social->Complete(true));
    EXPECT_EQ(social->CountOf(RecordingSocialNetwork::ActivateAppCall), 1);
    EXPECT_EQ(Count(LogLines(), "Initialize the Facebook SDK"), 1);
    // Complete returns false when no start is pending, which shows that the first call used up the
    // callback.
    EXPECT_FALSE(social->Complete(true));  // nothing more under way
}

TEST_F(ServicesStartTest, ASecondSceneStartOnlyActivatesAndInitialisesAnalyticsAgain) {
    Start();
    // The start must succeed before the second scene opens. That scene then finds the network
    // ready and activates it directly, giving two activations from one initialisation, while
    // analytics is initialised by both scenes.
    social->Complete(true);
    Start("Main_2");
    EXPECT_EQ(analytics->InitializeCalls(), 2);
    EXPECT_EQ(social->CountOf(RecordingSocialNetwork::InitializeCall), 1);
    EXPECT_EQ(social->CountOf(RecordingSocialNetwork::ActivateAppCall), 2);
}

TEST_F(ServicesStartTest, AFailedStartIsOnlyLogged) {
    Start();
    social->Complete(false);
    // The failure line must be the last one logged, so nothing may log after it.
    EXPECT_EQ(LogLines().back(), "Failed to Initialize the Facebook SDK");
    EXPECT_EQ(social->CountOf(RecordingSocialNetwork::ActivateAppCall), 0);
}

}  // namespace
}  // namespace corvalen::testing
