// The dump's screen and controls: the coordinates a tap uses, and every shown control where a touch presses it, in
// portrait and in landscape.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/script/GameStateDump.h"
#include "platform/store/MemoryPreferencesBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "support/GameSession.h"

namespace corvalen {
namespace {

using testing::GameSession;

struct Box {
    float x = 0, y = 0, width = 0, height = 0;
};

// The raw text of the top-level field name of a one-line dump.
std::string Field(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const auto at = json.find(key);
    if (at == std::string::npos) {
        return {};
    }
    std::size_t end = at + key.size();
    int depth = 0;
    bool quoted = false;
    for (; end < json.size(); ++end) {
        const char c = json[end];
        if (quoted) {
            end += c == '\\' ? 1 : 0;
            quoted = c != '"';
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if ((c == ']' || c == '}') && depth-- == 0) {
            break;
        } else if (c == ',' && depth == 0) {
            break;
        }
    }
    return json.substr(at + key.size(), end - at - key.size());
}

Box Numbers(const std::string& list) {
    Box box;
    char* next = nullptr;
    const char* at = list.c_str() + 1;  // past "["
    float* parts[] = {&box.x, &box.y, &box.width, &box.height};
    for (float* part : parts) {
        *part = std::strtof(at, &next);
        at = next + 1;  // past ","
    }
    return box;
}

// "controls":{"Name":[x,y,w,h],...} as a map.
std::map<std::string, Box> Controls(const std::string& json) {
    const std::string text = Field(json, "controls");
    std::map<std::string, Box> controls;
    for (std::size_t at = text.find('"'); at != std::string::npos; at = text.find('"', text.find(']', at))) {
        const std::size_t close = text.find('"', at + 1);
        const std::size_t open = text.find('[', close);
        controls[text.substr(at + 1, close - at - 1)] = Numbers(text.substr(open, text.find(']', open) - open + 1));
    }
    return controls;
}

struct Shape {
    const char* name;
    int width;
    int height;
};

class GameStateDumpTest : public ::testing::TestWithParam<Shape> {
protected:
    GameSession session{std::make_unique<platform::MemoryPreferencesBackend>(), platform::Culture::Invariant(),
                        *platform::DateTime::FromFields(2026, 3, 14, 12, 0, 0)};

    void SetUp() override {
        session.Engine().GetScreen().SetSize(GetParam().width, GetParam().height);
        session.Frames(2);
    }

    // Where a touch at a point in tap coordinates lands on the screen, as a script's tap puts it.
    platform::Vector2 ToScreen(float x, float y) {
        const auto canvases = platform::UiSystem::Of(session.Engine()).Canvases();
        return canvases.back()->CanvasToScreen({x, y});
    }
};

TEST_P(GameStateDumpTest, TheScreenIsTheSizeOfTheTapCoordinates) {
    const std::string json = app::GameStateDump::Json(session.Engine());
    const Box screen = Numbers(Field(json, "screen") + ",0,0]");
    // Its corners are the screen's corners, as a tap puts them.
    const platform::Vector2 origin = ToScreen(0.0f, 0.0f);
    const platform::Vector2 far = ToScreen(screen.x, screen.y);
    EXPECT_NEAR(origin.x, 0.0f, 0.01f) << json;
    EXPECT_NEAR(origin.y, 0.0f, 0.01f) << json;
    EXPECT_NEAR(far.x, static_cast<float>(GetParam().width), 0.05f) << json;
    EXPECT_NEAR(far.y, static_cast<float>(GetParam().height), 0.05f) << json;
}

TEST(GameStateDumpShapeTest, APortraitScreenOfTheReferenceShapeIsTheReferenceSize) {
    GameSession session{std::make_unique<platform::MemoryPreferencesBackend>(), platform::Culture::Invariant(),
                        *platform::DateTime::FromFields(2026, 3, 14, 12, 0, 0)};
    session.Engine().GetScreen().SetSize(540, 960);
    session.Frames(2);
    EXPECT_EQ(Field(app::GameStateDump::Json(session.Engine()), "screen"), "[1080,1920]");
}

TEST_P(GameStateDumpTest, EveryControlIsPressedAtTheCentreOfItsRectangle) {
    const std::map<std::string, Box> controls = Controls(app::GameStateDump::Json(session.Engine()));
    for (const char* name : {"TicketBuy", "SpeedBuy", "VagonBuy", "StationBuy", "World1Button", "World2Button",
                             "CameraButton", "TimeTravelButton", "SpeedX2Button"}) {
        EXPECT_EQ(controls.count(name), 1u) << name << " is shown but not listed";
    }
    ASSERT_FALSE(controls.empty());
    for (const auto& [name, box] : controls) {
        EXPECT_GT(box.width, 0.0f) << name;
        EXPECT_GT(box.height, 0.0f) << name;
        const platform::Button* pressed =
            platform::UiSystem::Of(session.Engine()).ButtonAt(ToScreen(box.x + box.width / 2, box.y + box.height / 2));
        ASSERT_NE(pressed, nullptr) << name << " is not under the centre of its rectangle";
        EXPECT_EQ(pressed->Object().Name(), name);
    }
}

TEST_P(GameStateDumpTest, ATouchOnTheTicketButtonsRectangleBuysATicketLevel) {
    const Box buy = Controls(app::GameStateDump::Json(session.Engine())).at("TicketBuy");
    // Near its top-right corner, not its centre: the whole rectangle is the control.
    const platform::Vector2 point = ToScreen(buy.x + buy.width * 0.9f, buy.y + buy.height * 0.9f);
    const double money = session.Game().curMoney;
    session.Engine().GetInput().QueueTouchDown(0, point);
    session.Frames(1);
    session.Engine().GetInput().QueueTouchUp(0, point);
    session.Frames(1);
    EXPECT_EQ(session.Game().curLvlTicket, 2);
    EXPECT_LT(session.Game().curMoney, money);
}

TEST_P(GameStateDumpTest, AControlOfAClosedWindowIsNotListed) {
    const std::map<std::string, Box> controls = Controls(app::GameStateDump::Json(session.Engine()));
    EXPECT_EQ(controls.count("OfflineCollect"), 0u);
    EXPECT_EQ(controls.count("TimeTravelClose"), 0u);
    ASSERT_TRUE(session.Press("TimeTravelButton"));
    session.Frames(60);
    EXPECT_EQ(Controls(app::GameStateDump::Json(session.Engine())).count("TimeTravelClose"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameStateDumpTest,
                         ::testing::Values(Shape{"Portrait", 1080, 1920}, Shape{"PhonePortrait", 1082, 2402},
                                           Shape{"Landscape", 1920, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvalen
