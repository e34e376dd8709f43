// The dump's screen and controls: the coordinates a tap uses, and every shown control where a touch presses it, in
// portrait and in landscape.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/script/GameStateDump.h"
#include "platform/store/MemoryPreferencesBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "support/Dumps.h"
#include "support/GameSession.h"

namespace corvalen {
namespace {

using testing::GameSession;

using testing::Json;

// A control's rectangle in tap coordinates. x and y are the bottom-left corner and y grows
// upwards, so adding width and height moves towards the top right.
struct Box {
    float x = 0, y = 0, width = 0, height = 0;
};

// "controls":{"Name":[x,y,w,h],...} as a map.
std::map<std::string, Box> Controls(const std::string& text) {
    std::map<std::string, Box> controls;
    const Json dump = testing::ParseDump(text);
    // items() refers into the parsed document, so the document is held in a local that outlives
    // the loop.
    for (const auto& [name, box] : dump.at("controls").items()) {
        controls[name] = {box.at(0).get<float>(), box.at(1).get<float>(), box.at(2).get<float>(),
                          box.at(3).get<float>()};
        // at() above has already thrown for a box with fewer than four numbers, so what this
        // catches is a fifth one. It is an EXPECT because gtest's ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_EQ(box.size(), 4u) << name;
    }
    return controls;
}

// One screen size to run the suite at. The name becomes the suffix of the test's name, so it must
// be unique and made of letters, digits or underscores.
struct Shape {
    const char* name;
    int width;
    int height;
};

// gtest builds a new fixture for each test and shape, so a purchase or an opened window in one
// test does not carry over to the next.
class GameStateDumpTest : public ::testing::TestWithParam<Shape> {
protected:
    GameSession session{std::make_unique<platform::MemoryPreferencesBackend>(), platform::Culture::Invariant(),
                        *platform::DateTime::FromFields(2026, 3, 14, 12, 0, 0)};

    void SetUp() override {
        // The size comes first, so that the two frames are played at the tested shape and each
        // test starts from a scene that has already run with it.
        session.Engine().GetScreen().SetSize(GetParam().width, GetParam().height);
        session.Frames(2);
    }

    // Where a touch at a point in tap coordinates lands on the screen, as a script's tap puts it.
    platform::Vector2 ToScreen(float x, float y) {
        // The last canvas in the list does the conversion. back() needs a list that is not empty,
        // so this must be called after the session has its interface.
        const auto canvases = platform::UiSystem::Of(session.Engine()).Canvases();
        return canvases.back()->CanvasToScreen({x, y});
    }
};

TEST_P(GameStateDumpTest, TheScreenIsTheSizeOfTheTapCoordinates) {
    const std::string json = app::GameStateDump::Json(session.Engine());
    const Json screen = testing::ParseDump(json).at("screen");
    ASSERT_EQ(screen.size(), 2u) << json;
    // Its corners are the screen's corners, as a tap puts them.
    const platform::Vector2 origin = ToScreen(0.0f, 0.0f);
    const platform::Vector2 far = ToScreen(screen.at(0).get<float>(), screen.at(1).get<float>());
    EXPECT_NEAR(origin.x, 0.0f, 0.01f) << json;
    EXPECT_NEAR(origin.y, 0.0f, 0.01f) << json;
    // The far corner is computed from the dumped numbers, so rounding in them shows here. It gets
    // 0.05 of a pixel, where the origin, which does not depend on them, gets 0.01.
    EXPECT_NEAR(far.x, static_cast<float>(GetParam().width), 0.05f) << json;
    EXPECT_NEAR(far.y, static_cast<float>(GetParam().height), 0.05f) << json;
}

TEST(GameStateDumpShapeTest, APortraitScreenOfTheReferenceShapeIsTheReferenceSize) {
    GameSession session{std::make_unique<platform::MemoryPreferencesBackend>(), platform::Culture::Invariant(),
                        *platform::DateTime::FromFields(2026, 3, 14, 12, 0, 0)};
    // 540 by 960 has the 9:16 shape of 1080 by 1920 at half the size, so the dump must report
    // twice the pixel size each way. A dump that gave raw pixels would fail.
    session.Engine().GetScreen().SetSize(540, 960);
    session.Frames(2);
    EXPECT_EQ(testing::ParseDump(app::GameStateDump::Json(session.Engine())).at("screen"), Json::array({1080, 1920}));
}

TEST_P(GameStateDumpTest, EveryControlIsPressedAtTheCentreOfItsRectangle) {
    const std::map<std::string, Box> controls = Controls(app::GameStateDump::Json(session.Engine()));
    // The loop further down checks just what the dump lists, so a control left out would go
    // unnoticed there. These names close that gap.
    for (const char* name : {"TicketBuy", "SpeedBuy", "VagonBuy", "StationBuy", "World1Button", "World2Button",
                             "CameraButton", "TimeTravelButton", "SpeedX2Button"}) {
        EXPECT_EQ(controls.count(name), 1u) << name << " is shown but not listed";
    }
    ASSERT_FALSE(controls.empty());
    for (const auto& [name, box] : controls) {
        EXPECT_GT(box.width, 0.0f) << name;
        EXPECT_GT(box.height, 0.0f) << name;
        // The centre goes through the same conversion as a tap: a box of [100, 200, 300, 80] is
        // pressed at (250, 240). If another button covers that point, its name comes back and the
        // comparison fails.
        const platform::Button* pressed =
            platform::UiSystem::Of(session.Engine()).ButtonAt(ToScreen(box.x + box.width / 2, box.y + box.height / 2));
        // This has to be an ASSERT, since the next line dereferences the pointer.
        ASSERT_NE(pressed, nullptr) << name << " is not under the centre of its rectangle";
        EXPECT_EQ(pressed->Object().Name(), name);
    }
}

TEST_P(GameStateDumpTest, ATouchOnTheTicketButtonsRectangleBuysATicketLevel) {
    const Box buy = Controls(app::GameStateDump::Json(session.Engine())).at("TicketBuy");
    // Near its top-right corner, not its centre: the whole rectangle is the control.
    const platform::Vector2 point = ToScreen(buy.x + buy.width * 0.9f, buy.y + buy.height * 0.9f);
    const double money = session.Game().curMoney;
    // Down and up are queued with a frame after each, so the press and the release reach the game
    // in different frames. Both use pointer 0 and the same point, which makes them one touch.
    session.Engine().GetInput().QueueTouchDown(0, point);
    session.Frames(1);
    session.Engine().GetInput().QueueTouchUp(0, point);
    session.Frames(1);
    // Exactly 2, so a touch that bought two levels would fail as well. The money is only required
    // to have dropped, because two frames have played since it was read.
    EXPECT_EQ(session.Game().curLvlTicket, 2);
    EXPECT_LT(session.Game().curMoney, money);
}

TEST_P(GameStateDumpTest, AControlOfAClosedWindowIsNotListed) {
    const std::map<std::string, Box> controls = Controls(app::GameStateDump::Json(session.Engine()));
    EXPECT_EQ(controls.count("OfflineCollect"), 0u);
    EXPECT_EQ(controls.count("TimeTravelClose"), 0u);
    ASSERT_TRUE(session.Press("TimeTravelButton"));
    // Gives the window time to open before the second dump. The first map is a snapshot, so the
    // dump has to be taken and parsed again.
    session.Frames(60);
    EXPECT_EQ(Controls(app::GameStateDump::Json(session.Engine())).count("TimeTravelClose"), 1u);
}

// PhonePortrait is narrower than 9:16 (about 0.45 against 0.56), and Landscape is Portrait with
// its sides swapped, so the conversion is tried at three different proportions.
INSTANTIATE_TEST_SUITE_P(Shapes, GameStateDumpTest,
                         ::testing::Values(Shape{"Portrait", 1080, 1920}, Shape{"PhonePortrait", 1082, 2402},
                                           Shape{"Landscape", 1920, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvalen
