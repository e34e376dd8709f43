// Every text of both worlds reads against what is drawn right behind it, in a real window of every shape from a
// tall phone to a wide monitor, with the display alone and with each window open: its glyphs stand at least 4.5:1
// against their surround (3:1 for text of 24 canvas units and more), whatever lies under them (a yellow button,
// the sunlit world); and the panels and windows are opaque, so nothing of the world or of a control under a window
// shows through them. Small text keeps its weight: its glyphs reach their colour, not only a washed-out edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "economy/GameController.h"
#include "interface/Window.h"
#include "interface/WindowsController.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneCatalog.h"
#include "support/Contrast.h"
#include "support/OffscreenBackend.h"
#include "support/WorldWindows.h"

namespace corvalen {
namespace {

using platform::Rect;
using platform::SceneObject;
using platform::UiDrawItem;
using platform::UiDrawKind;

struct Shape {
    int width;
    int height;
};

struct Rgb {
    float r, g, b;
};

float CanvasScale(const SceneObject& object) {
    for (const SceneObject* up = &object; up != nullptr; up = up->Parent()) {
        if (const auto* canvas = up->GetComponent<platform::Canvas>()) {
            return canvas->ScaleFactor();
        }
    }
    return 1.0f;
}

// A captured frame's pixel, x and y from the bottom-left as the interface places things.
Rgb At(const platform::Screenshot& frame, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(frame.Height() - 1 - y) * static_cast<std::size_t>(frame.Width()) +
                            static_cast<std::size_t>(x)) *
                           4;
    const auto& p = frame.Pixels();
    return {p[at] / 255.0f, p[at + 1] / 255.0f, p[at + 2] / 255.0f};
}

float Distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// What one label measures: the luminance of its glyphs as drawn and of what is drawn right round them.
struct Measure {
    int glyphPixels = 0;
    float contrast = 1.0f;
};

// The glyphs are the label's pixels that its text changed and that show one of its runs' colours; their surround
// is every other pixel one or two pixels from a glyph pixel (a rim where the text has one, else what lies under
// it). The contrast is that of the glyphs' middle luminance against the surround's.
Measure MeasureLabel(const UiDrawItem& item, const platform::Screenshot& with, const platform::Screenshot& without) {
    Measure measure;
    const Rect& text = item.textRect;
    const int pad = 3;
    const int x0 = std::max(0, static_cast<int>(std::floor(text.x)) - pad);
    const int y0 = std::max(0, static_cast<int>(std::floor(text.y)) - pad);
    const int x1 = std::min(with.Width(), static_cast<int>(std::ceil(text.x + text.width)) + pad);
    const int y1 = std::min(with.Height(), static_cast<int>(std::ceil(text.y + text.height)) + pad);
    if (x1 <= x0 || y1 <= y0) {
        return measure;
    }
    const int w = x1 - x0, h = y1 - y0;
    std::vector<char> glyph(static_cast<std::size_t>(w * h), 0);
    std::vector<float> glyphLuminance;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb drawn = At(with, x, y);
            if (Distance(drawn, At(without, x, y)) < 0.1f) {
                continue;
            }
            for (const platform::TextRun& run : item.runs) {
                if (Distance(drawn, {run.color.r, run.color.g, run.color.b}) < 0.12f) {
                    glyph[static_cast<std::size_t>((y - y0) * w + (x - x0))] = 1;
                    glyphLuminance.push_back(testing::Luminance(drawn));
                    break;
                }
            }
        }
    }
    measure.glyphPixels = static_cast<int>(glyphLuminance.size());
    if (glyphLuminance.empty()) {
        return measure;
    }
    std::vector<float> surround;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (glyph[static_cast<std::size_t>(y * w + x)] != 0) {
                continue;
            }
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy) {
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < w && ny < h && glyph[static_cast<std::size_t>(ny * w + nx)] != 0;
                }
            }
            if (near) {
                surround.push_back(testing::Luminance(At(with, x + x0, y + y0)));
            }
        }
    }
    const auto middle = [](std::vector<float>& values) {
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
        return values[values.size() / 2];
    };
    measure.contrast = surround.empty() ? 1.0f : testing::ContrastRatio(middle(glyphLuminance), middle(surround));
    return measure;
}

class TextContrastTest : public ::testing::TestWithParam<Shape> {
protected:
    void Open(const char* scene) {
        backend.reset();
        engine = std::make_unique<platform::Engine>();
        platform::Log::SetEcho(false);
        SceneCatalog::RegisterAll(*engine);
        // Windows shown at their size at once: what is measured is the open window, not its opening.
        engine->Prefs().SetInt("ReducedMotion", 1);
        engine->Scenes().LoadSceneAsync(scene);
        std::string error;
        backend = testing::OpenOffscreenBackend(*engine, error, GetParam().width, GetParam().height);
        ASSERT_NE(backend, nullptr) << error;
        Run(3);
    }
    void TearDown() override {
        backend.reset();
        engine.reset();
    }

    void Run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            ASSERT_TRUE(backend->RunFixedFrame(1.0f / 60));
        }
    }
    platform::Screenshot Frame() {
        backend->CaptureNextFrame();
        EXPECT_TRUE(backend->RunFixedFrame(1.0f / 60));
        return backend->Captured();
    }

    // The texts shown now, in the open window or, with none open, on the display; the fare labels left out
    // (they stand on their own plates, tested with their layer).
    std::vector<UiDrawItem> ShownTexts(const char* window) {
        std::vector<UiDrawItem> texts;
        for (const UiDrawItem& item : platform::UiSystem::Of(*engine).DrawList()) {
            const bool inView = window != nullptr ? testing::WorldWindows::IsUnder(*item.object, window) : !testing::WorldWindows::IsUnder(*item.object, "Windows");
            if (item.kind == UiDrawKind::Text && item.textRect.width > 0.0f && inView &&
                !testing::WorldWindows::IsUnder(*item.object, "FareLabels")) {
                texts.push_back(item);
            }
        }
        return texts;
    }

    // Renders the screen with its texts and without them, still, and checks every text.
    void ExpectEveryTextReadable(const std::string& what, const char* window = nullptr) {
        SceneObject* fares = engine->FindObject("FareLabels");
        if (fares != nullptr) {
            fares->SetActive(false);
        }
        engine->GetTime().SetTimeScale(0.0f);
        Run(1);
        const std::vector<UiDrawItem> texts = ShownTexts(window);
        ASSERT_FALSE(texts.empty()) << what;
        const platform::Screenshot with = Frame();
        std::vector<platform::TextLabel*> hidden;
        for (const UiDrawItem& item : texts) {
            auto* label = const_cast<SceneObject*>(item.object)->GetComponent<platform::TextLabel>();
            if (label != nullptr && label->Enabled()) {
                label->SetEnabled(false);
                hidden.push_back(label);
            }
        }
        const platform::Screenshot without = Frame();
        for (platform::TextLabel* label : hidden) {
            label->SetEnabled(true);
        }
        if (const char* folder = std::getenv("CORVALEN_CONTRAST_SHOTS")) {
            std::string error;
            with.WritePng(std::string(folder) + "/" + what + ".png", error);
            // Beside each frame, where its texts lie (pixels from the top-left) and what they say, for reading
            // them back one by one (scripts/ocr-labels.py).
            if (std::FILE* list = std::fopen((std::string(folder) + "/" + what + ".labels").c_str(), "w")) {
                for (const UiDrawItem& item : texts) {
                    std::string said;
                    for (const platform::TextRun& run : item.runs) {
                        said += run.text;
                    }
                    for (std::size_t at = said.find('\n'); at != std::string::npos; at = said.find('\n', at)) {
                        said.replace(at, 1, "\\n");
                    }
                    const Rect& r = item.textRect;
                    std::fprintf(list, "%s\t%d\t%d\t%d\t%d\t%s\n", item.object->Name().c_str(),
                                 static_cast<int>(std::floor(r.x)),
                                 static_cast<int>(std::floor(static_cast<float>(with.Height()) - (r.y + r.height))),
                                 static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height)),
                                 said.c_str());
                }
                std::fclose(list);
            }
        }
        for (const UiDrawItem& item : texts) {
            const Measure measure = MeasureLabel(item, with, without);
            float largest = 0.0f;
            for (const platform::TextRun& run : item.runs) {
                largest = std::max(largest, run.fontSize);
            }
            // The text's size in canvas units as drawn: shrunk to fit and scaled with its window.
            const float canvasSize = largest * item.fitScale * item.pixelScale.y / CanvasScale(*item.object);
            const float needed = canvasSize >= 24.0f ? 3.0f : 4.5f;
            if (measure.contrast < lowest) {
                lowest = measure.contrast;
                lowestText = what + " " + item.object->Name();
            }
            EXPECT_GT(measure.glyphPixels, 0) << what << ": " << item.object->Name() << " shows no glyph";
            // Its weight: how many pixels reach the text's own colour, per character and per pixel of its size.
            // A washed-out small text (thin stems that a soft edge keeps from their colour) has a few a
            // character; a text of any size drawn whole has one and more per pixel of its height.
            int characters = 0;
            for (const platform::TextRun& run : item.runs) {
                for (char c : run.text) {
                    characters += c != ' ' && c != '\n' && (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
                }
            }
            const float pixels = largest * item.fitScale * item.pixelScale.y;
            const float weight = static_cast<float>(measure.glyphPixels) /
                                 std::max(1.0f, static_cast<float>(std::max(characters, 1)) * pixels);
            lightest = std::min(lightest, weight);
            EXPECT_GE(weight, 0.8f) << what << ": " << item.object->Name() << " (" << pixels
                                    << " px) is drawn thin: " << measure.glyphPixels << " pixels of its colour";
            EXPECT_GE(measure.contrast, needed)
                << what << ": " << item.object->Name() << " (" << canvasSize << " units) stands at " << measure.contrast
                << ":1 against what is behind it";
        }
        engine->GetTime().SetTimeScale(1.0f);
        if (fares != nullptr) {
            fares->SetActive(true);
        }
    }

    std::string Name(const char* scene, const char* state) {
        return std::string(scene) + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) +
               "-" + state;
    }

    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::SdlBackend> backend;
    float lowest = 100.0f;
    std::string lowestText;
    float lightest = 100.0f;
};

TEST_P(TextContrastTest, EveryTextOfBothWorldsReadsWithEveryWindowOpen) {
    for (const char* scene : {"Main", "Main_2"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        ASSERT_NE(WindowsController::Instance, nullptr);
        // A first purchase affordable, so a BUY shows its active colour too.
        GameController::Instance->AddMoney(1000.0);
        Run(2);
        ExpectEveryTextReadable(Name(scene, "display"));
        for (const testing::WorldWindow& c : testing::WorldWindows::All(*engine)) {
            SCOPED_TRACE(c.name);
            c.open();
            Run(3);
            ASSERT_NE(platform::UiSystem::Of(*engine).FindElement(c.name), nullptr) << c.name << " did not open";
            ExpectEveryTextReadable(Name(scene, c.name), c.name);
            c.close();
            Run(3);
        }
    }
    RecordProperty("LowestContrast", std::to_string(lowest));
    std::printf("lowest contrast: %.2f (%s), lightest weight %.2f\n", lowest, lowestText.c_str(), lightest);
}

// Every panel and window of both worlds is opaque, the two backdrops alone letting the world show through.
TEST_P(TextContrastTest, PanelsAndWindowsAreOpaque) {
    for (const char* scene : {"Main", "Main_2"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        WindowsController& windows = *WindowsController::Instance;
        windows.TimeTravel->OpenNormalWindow();
        Run(3);
        // The window's middle is drawn the same whatever the world under it shows: the scene moving on under an
        // open window changes none of its pixels.
        const SceneObject* window = platform::UiSystem::Of(*engine).FindElement("TimeTravelWindow");
        ASSERT_NE(window, nullptr);
        for (const UiDrawItem& item : platform::UiSystem::Of(*engine).DrawList()) {
            if (item.kind != UiDrawKind::Image || item.object->Name() == "PopupBackdrop" ||
                item.object->Name() == "LevelUpBackdrop") {
                continue;
            }
            const auto* image = item.object->GetComponent<platform::Image>();
            // Bars' tracks and fills are no panels: a filling bar shows its track through its empty part.
            if (item.object->Name().find("Bar") != std::string::npos) {
                continue;
            }
            EXPECT_GE(image->color.a, 1.0f) << item.object->Name() << " is see-through";
        }
        const platform::Screenshot before = Frame();
        Run(30);
        const platform::Screenshot after = Frame();
        const Rect rect = platform::UiRect::ScreenRectOf(*window);
        int changed = 0;
        for (int y = static_cast<int>(rect.y + 0.3f * rect.height); y < static_cast<int>(rect.y + 0.7f * rect.height);
             ++y) {
            for (int x = static_cast<int>(rect.x + 0.1f * rect.width); x < static_cast<int>(rect.x + 0.9f * rect.width);
                 ++x) {
                changed += Distance(At(before, x, y), At(after, x, y)) > 1.5f / 255.0f ? 1 : 0;
            }
        }
        EXPECT_EQ(changed, 0) << "the world shows through the open window";
        windows.TimeTravel->CloseWindow();
        Run(3);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, TextContrastTest,
                         ::testing::Values(Shape{540, 1260}, Shape{540, 960}, Shape{1080, 1920}, Shape{1920, 1080},
                                           Shape{2520, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace corvalen
