// The analytics stand-in and recorder: every scene start initialises the service, so a second call in the
// same process is accepted and leaves it as it was.
#include "platform/services/LocalAnalytics.h"
#include "platform/services/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/EngineFixture.h"

namespace corvalen::platform {
namespace {

class AnalyticsTest : public testing::EngineFixture {};

TEST_F(AnalyticsTest, TheStandInAcceptsASecondInitializeAndStaysInitialized) {
    auto local = std::make_shared<LocalAnalytics>();
    Analytics& service = engine.AddService<Analytics>(local);
    EXPECT_EQ(engine.FindService<Analytics>(), &service);
    EXPECT_FALSE(local->IsInitialized());

    service.Initialize();
    EXPECT_TRUE(local->IsInitialized());
    service.Initialize();
    EXPECT_TRUE(local->IsInitialized());
    EXPECT_EQ(local->Initializations(), 2);
    EXPECT_TRUE(LogLines().empty()) << "the game's own lines are the only ones";
}

TEST_F(AnalyticsTest, TheRecorderNotesTheFrameOfEachCall) {
    RecordingAnalytics recorder(&engine.GetTime());
    recorder.Initialize();
    StepFrames(3);
    recorder.Initialize();
    EXPECT_EQ(recorder.InitializeCalls(), 2u);
    EXPECT_EQ(recorder.InitializeFrames(), (std::vector<long long>{0, 3}));

    RecordingAnalytics timeless;
    timeless.Initialize();
    EXPECT_EQ(timeless.InitializeFrames(), (std::vector<long long>{0}));
}

}  // namespace
}  // namespace corvalen::platform
