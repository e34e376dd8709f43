// The world scenes' display on every shape of screen, from a small phone to a tablet and a landscape screen:
// every shown element inside the screen, the HUD's texts inside its bar, every text inside its label, the
// display's groups and the upgrade panels clear of each other, and each window whole with its texts inside it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "economy/GameController.h"
#include "interface/AccessSettings.h"
#include "interface/QrPicture.h"
#include "interface/SettingsWindow.h"
#include "interface/Window.h"
#include "interface/WindowsController.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "progress/TimeTravelController.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"
#include "support/WorldWindows.h"

namespace corvalen::testing {
namespace {

using platform::Rect;
using platform::SceneObject;
using platform::UiDrawItem;
using platform::UiDrawKind;
using platform::UiSystem;

struct ScreenSize {
    int width;
    int height;
    // With the settings window's larger text: every text asks for a quarter more.
    bool largerText = false;
};

// A small phone, the reference phone, two tall phones, a tablet and two landscape screens, each with the texts at
// their size and with larger text.
const ScreenSize Sizes[] = {{540, 960},         {1080, 1920},       {1080, 2400},       {1440, 3200},
                            {1536, 2048},       {1920, 1080},       {2400, 1080},       {540, 960, true},
                            {1080, 1920, true}, {1080, 2400, true}, {1440, 3200, true}, {1536, 2048, true},
                            {1920, 1080, true}, {2400, 1080, true}};

std::string Describe(const Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + "]";
}

// Compares all four edges with a small allowance, so float rounding in the layout does not fail an
// element that exactly fills its parent. An inner left edge at -0.04 against an outer edge at 0
// passes, one at -0.06 does not.
bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float Slack = 0.05f;  // pixels
    return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack &&
           inner.x + inner.width <= outer.x + outer.width + Slack &&
           inner.y + inner.height <= outer.y + outer.height + Slack;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning x
// 0 to 100 is clear of one starting at x 100.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ScreenLayoutTest : public EngineFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    ScreenLayoutTest() { SceneCatalog::RegisterAll(engine); }

    void Open(const char* scene) {
        engine.GetScreen().SetSize(GetParam().width, GetParam().height);
        if (GetParam().largerText) {
            engine.Prefs().SetInt("LargerText", 1);
        }
        engine.Scenes().LoadSceneAsync(scene);
        StepFrames(3);
    }

    UiSystem& Ui() { return UiSystem::Of(engine); }
    Rect Screen() const { return {0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}; }
    Rect RectOf(const char* name) {
        const SceneObject* element = Ui().FindElement(name);
        EXPECT_NE(element, nullptr) << name << " is not shown";
        return element != nullptr ? platform::UiRect::ScreenRectOf(*element) : Rect{};
    }

    // Every shown element except the fare labels, which stand over the world: inside the screen; every text
    // inside its own label.
    void ExpectEverythingOnScreenAndEveryTextInItsLabel() {
        for (const UiDrawItem& item : Ui().DrawList()) {
            if (WorldWindows::IsUnder(*item.object, "FareLabels")) {
                continue;
            }
            EXPECT_TRUE(Inside(item.screenRect, Screen()))
                << item.object->Name() << " at " << Describe(item.screenRect) << " is cut by the screen's edge";
            if (item.kind == UiDrawKind::Text && item.textRect.width > 0.0f) {
                EXPECT_TRUE(Inside(item.textRect, item.screenRect))
                    << item.object->Name() << ": its text " << Describe(item.textRect) << " runs past its label "
                    << Describe(item.screenRect);
            }
        }
    }

    void ExpectTheDisplayWhole() {
        ExpectEverythingOnScreenAndEveryTextInItsLabel();
        // The HUD's texts stay inside its bar.
        const Rect bar = RectOf("TopBar");
        for (const UiDrawItem& item : Ui().DrawList()) {
            const std::string& name = item.object->Name();
            if (name == "Level" || name == "Money" || name == "SpeedLabel") {
                EXPECT_TRUE(Inside(item.screenRect, bar)) << name << " " << Describe(item.screenRect);
                // The text is measured apart from its label, since a label can lie inside the bar
                // while its text spills out of it.
                EXPECT_TRUE(Inside(item.textRect, bar)) << name << "'s text " << Describe(item.textRect);
                EXPECT_GT(item.textRect.width, 0.0f) << name << " shows nothing";
            }
        }
        // The display's groups, and the upgrade panels among themselves, are clear of each other.
        const std::vector<const char*> groups = {"TopBar", "SideColumn", "CameraColumn", "UpgradePanels"};
        const std::vector<const char*> panels = {"TicketPanel", "SpeedPanel", "VagonPanel", "StationPanel"};
        // Each list is compared only within itself, because the four panels are expected to lie
        // within the UpgradePanels group. Starting b at a + 1 visits each pair once and never
        // compares a name with itself: four names give six pairs.
        for (const auto* list : {&groups, &panels}) {
            for (std::size_t a = 0; a < list->size(); ++a) {
                for (std::size_t b = a + 1; b < list->size(); ++b) {
                    EXPECT_FALSE(Overlap(RectOf((*list)[a]), RectOf((*list)[b])))
                        << (*list)[a] << " overlaps " << (*list)[b];
                }
            }
        }
        // The panels keep their size relative to the screen's shorter side (fitting the whole reference height on
        // a landscape screen shrank them to 0.13 of it).
        const float shorter = static_cast<float>(std::min(GetParam().width, GetParam().height));
        // The bound follows the shorter side, so 1080 x 1920 and 1920 x 1080 both demand at least
        // 172.8 pixels, and the 540 x 960 phone 86.4.
        EXPECT_GE(RectOf("TicketPanel").width, 0.16f * shorter);
    }
};

TEST_P(ScreenLayoutTest, TheDisplayOfBothWorldsIsWholeAndReadable) {
    for (const char* scene : {"Main", "Main_2"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        ExpectTheDisplayWhole();
    }
}

// Writes the levels straight into the controller's fields instead of buying them, then steps half
// a second so the labels can pick up the new values before they are measured.
TEST_P(ScreenLayoutTest, TheLongestTextsStillFitTheirLabels) {
    Open("Main");
    GameController& game = *GameController::Instance;
    game.curLvlPlayer = 250;
    game.curLvlTicket = 999;
    game.curLvlSpeed = 999;
    game.AddMoney(8.88e29);  // the longest money texts
    StepSeconds(0.5);
    ExpectTheDisplayWhole();
}

TEST_P(ScreenLayoutTest, EveryWindowIsWholeWithItsTextsInside) {
    Open("Main");
    for (const WorldWindow& c : WorldWindows::All(engine)) {
        SCOPED_TRACE(c.name);
        c.open();
        StepSeconds(0.6);
        const Rect window = RectOf(c.name);
        EXPECT_TRUE(Inside(window, Screen())) << Describe(window);
        for (const UiDrawItem& item : Ui().DrawList()) {
            if (item.kind == UiDrawKind::Text && WorldWindows::IsUnder(*item.object, c.name)) {
                EXPECT_GT(item.textRect.width, 0.0f) << item.object->Name() << " shows nothing";
                EXPECT_TRUE(Inside(item.textRect, window))
                    << item.object->Name() << " " << Describe(item.textRect) << " in " << Describe(window);
            }
        }
        // The window's controls are clear of each other.
        const std::vector<UiDrawItem> drawn = Ui().DrawList();
        std::vector<const UiDrawItem*> controls;
        for (const UiDrawItem& item : drawn) {
            if (item.kind == UiDrawKind::Image && WorldWindows::IsUnder(*item.object, c.name) && item.object->Name() != c.name &&
                item.object->GetComponent<platform::Button>() != nullptr) {
                controls.push_back(&item);
            }
        }
        for (std::size_t a = 0; a < controls.size(); ++a) {
            for (std::size_t b = a + 1; b < controls.size(); ++b) {
                EXPECT_FALSE(Overlap(controls[a]->screenRect, controls[b]->screenRect))
                    << controls[a]->object->Name() << " overlaps " << controls[b]->object->Name();
            }
        }
        ExpectEverythingOnScreenAndEveryTextInItsLabel();
        if (std::string(c.name) == "ToPhoneWindow") {
            // The QR code with its quiet zone lies in the window, every module the same whole number of pixels,
            // at least three, so a phone's camera reads it from arm's length.
            const QrPicture& qr = *engine.FindComponents<SettingsWindow>().front()->PhoneQr;
            EXPECT_GE(qr.ModulePixels(), 3);
            for (const UiDrawItem& item : drawn) {
                if (item.object->Name() != "QrPaper" && item.object->Name() != "QrRun") {
                    continue;
                }
                EXPECT_TRUE(Inside(item.screenRect, window)) << Describe(item.screenRect);
                for (const float edge :
                     {item.screenRect.x, item.screenRect.y, item.screenRect.width, item.screenRect.height}) {
                    EXPECT_NEAR(edge, std::round(edge), 0.01f)
                        << item.object->Name() << " " << Describe(item.screenRect);
                }
                if (item.object->Name() == "QrPaper") {
                    EXPECT_NEAR(item.screenRect.width, static_cast<float>(qr.ModulePixels() * (69 + 8)), 0.01f);
                }
            }
        }
        c.close();
        StepSeconds(0.6);
    }
}

TEST_P(ScreenLayoutTest, TheTimeTravelAmountIsAsLargeAsTheWindowsOtherTexts) {
    Open("Main");
    TimeTravelController::Instance->RefreshUI();
    WindowsController::Instance->TimeTravel->OpenNormalWindow();
    StepSeconds(0.6);
    float title = 0.0f;
    float amount = 0.0f;
    for (const UiDrawItem& item : Ui().DrawList()) {
        for (const platform::TextRun& run : item.runs) {
            // The size as drawn is the font size times the vertical pixel scale times the
            // shrinking applied to fit the label. A 40 point run at scale 0.5 and fit 0.8 comes
            // out at 16 pixels, so comparing font sizes alone would miss a text squeezed by its
            // label.
            const float pixels = run.fontSize * item.pixelScale.y * item.fitScale;
            if (item.object->Name() == "TimeTravelTitle") {
                // The title may be split into several runs, and the largest stands for it. The
                // amount is taken only from a run containing 100, so other words in the same label
                // do not count.
                title = std::max(title, pixels);
            } else if (item.object->Name() == "TimeTravelValue" && run.text.find("100") != std::string::npos) {
                amount = pixels;
            }
        }
    }
    // Without this guard a missing title and a missing amount would both be 0, and the comparison
    // below would pass. With a title of 50 pixels the amount must reach 45.
    ASSERT_GT(title, 0.0f);
    EXPECT_GE(amount, 0.9f * title) << "the amount is drawn at " << amount << " px, the title at " << title;
}

TEST_P(ScreenLayoutTest, LargerTextGrowsEveryTextAQuarterWhereItsElementHasRoom) {
    if (GetParam().largerText) {
        GTEST_SKIP() << "compares the two text sizes itself";
    }
    for (const char* scene : {"Main", "Main_2"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        // The drawn size of each label's first run, and whether its text would fit its element at the size larger
        // text asks for.
        struct Drawn {
            float pixels;
            bool room;
        };
        const auto measure = [&] {
            std::map<const SceneObject*, Drawn> sizes;
            for (const UiDrawItem& item : Ui().DrawList()) {
                if (item.kind != UiDrawKind::Text || item.runs.empty() || item.textRect.width <= 0.0f) {
                    continue;
                }
                platform::TextBlock asked = item.Block();
                asked.fitScale = AccessSettings::LargerTextScale;
                const platform::Vector2 size = platform::TextMeasure::Size(asked);
                const bool room = size.x <= item.screenRect.width && size.y <= item.screenRect.height;
                sizes[item.object] = {item.runs.front().fontSize * item.pixelScale.y * item.fitScale, room};
            }
            return sizes;
        };
        const auto normal = measure();
        AccessSettings::Instance->SetLargerText(true);
        const auto larger = measure();
        AccessSettings::Instance->SetLargerText(false);
        ASSERT_EQ(normal.size(), larger.size());
        int full = 0;
        std::string held;
        for (const auto& [object, drawn] : larger) {
            const float ratio = drawn.pixels / normal.at(object).pixels;
            if (drawn.room) {
                EXPECT_NEAR(ratio, AccessSettings::LargerTextScale, 1e-4f) << object->Name() << " has room to grow";
            } else {
                // As large as its element allows, and never smaller than without larger text.
                EXPECT_GE(ratio, 0.99f) << object->Name() << " shrank";
            }
            if (std::fabs(ratio - AccessSettings::LargerTextScale) < 1e-4f) {
                ++full;
            } else {
                held += " " + object->Name();
            }
        }
        RecordProperty(std::string(scene) + "_fullSize", std::to_string(full) + " of " + std::to_string(larger.size()) +
                                                             "; held by their elements:" + held);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayoutTest, ::testing::ValuesIn(Sizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    (info.param.largerText ? "_LargerText" : "");
                         });

}  // namespace
}  // namespace corvalen::testing
