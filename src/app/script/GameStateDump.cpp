// Building the dump. Doubles print with 15 significant digits, floats with the fewest digits that read back
// as the same float, so 11.6f prints as 11.6; NaN and infinities, which JSON has no word for, print null.
#include "app/script/GameStateDump.h"

#include <cmath>
#include <map>
#include <vector>

#include "creative/ControllerKreo.h"
#include "economy/text/DecimalDigits.h"
#include "economy/GameController.h"
#include "economy/text/NumberText.h"
#include "interface/UiController.h"
#include "interface/Window.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "progress/WorldController.h"
#include "train/StationsController.h"
#include "train/TrainController.h"

namespace corvalen::app {

namespace {

using platform::Culture;

std::string List(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += (i == 0 ? "" : ",") + GameStateDump::Quote(items[i]);
    }
    return out + "]";
}

bool IsOpen(const platform::SceneObject& window) {
    const platform::Vector3 scale = window.LocalScale();
    return window.ActiveInHierarchy() && !window.IsDestroyed() && scale.x != 0.0f && scale.y != 0.0f;
}

// The coordinates a script's tap uses: the topmost canvas's units (origin bottom-left), or screen pixels when no
// canvas is shown. Screen rectangles are turned into them the way tap turns them back.
struct TapSpace {
    const platform::Canvas* canvas = nullptr;
    platform::Vector2 size;

    explicit TapSpace(platform::Engine& engine) {
        const auto canvases = platform::UiSystem::Of(engine).Canvases();
        if (!canvases.empty()) {
            canvas = canvases.back();
            size = canvas->Size();
        } else {
            size = {static_cast<float>(engine.GetScreen().Width()), static_cast<float>(engine.GetScreen().Height())};
        }
    }

    platform::Rect FromScreen(const platform::Rect& rect) const {
        if (canvas == nullptr) {
            return rect;
        }
        const platform::Vector2 min = canvas->ScreenToCanvas(rect.Min());
        const platform::Vector2 max = canvas->ScreenToCanvas(rect.Max());
        return platform::Rect::FromCorners(min, max);
    }
};

// A JSON object written field by field, in the order they are given.
class ObjectText {
public:
    void Field(const std::string& name, const std::string& value) {
        text_ += (text_.size() > 1 ? "," : "") + GameStateDump::Quote(name) + ":" + value;
    }
    std::string Close() const { return text_ + "}"; }

private:
    std::string text_ = "{";
};

std::string RectText(const platform::Rect& rect) {
    return "[" + GameStateDump::Number(rect.x) + "," + GameStateDump::Number(rect.y) + "," +
           GameStateDump::Number(rect.width) + "," + GameStateDump::Number(rect.height) + "]";
}

// The world, the money and the levels, and the train's speed.
void WriteProgress(ObjectText& out) {
    out.Field("CurrentIdWorld",
              std::to_string(WorldController::Instance != nullptr ? WorldController::Instance->CurrentIdWorld : 0));
    if (const GameController* game = GameController::Instance) {
        out.Field("curMoney", GameStateDump::Number(game->curMoney));
        out.Field("curMoneyEarn", GameStateDump::Number(game->curMoneyEarn));
        out.Field("curLvlPlayer", std::to_string(game->curLvlPlayer));
        out.Field("curLvlTicket", std::to_string(game->curLvlTicket));
        out.Field("curLvlSpeed", std::to_string(game->curLvlSpeed));
        out.Field("curLvlVagon", std::to_string(game->curLvlVagon));
        out.Field("curLvlStation", std::to_string(game->curLvlStation));
        out.Field("curDiamond", std::to_string(game->curDiamond));
        out.Field("levelUpState", game->levelUpState ? "true" : "false");
    }
    const TrainController* train = TrainController::Instance;
    out.Field("speed", train != nullptr && train->_TrainSpeed != nullptr
                           ? GameStateDump::Number(train->_TrainSpeed->Speed)
                           : "null");
}

// The ids of the bought stations and wagons of the line on show.
void WriteBought(ObjectText& out) {
    std::vector<std::string> stations;
    if (StationsController::Instance != nullptr) {
        for (const Station* station : StationsController::Instance->allStation) {
            if (station != nullptr && station->IsBuyed) {
                stations.push_back(station->Id);
            }
        }
    }
    out.Field("stations", List(stations));
    std::vector<std::string> vagons;
    if (const TrainController* train = TrainController::Instance) {
        for (const Vagon* vagon : train->allVagons) {
            if (vagon != nullptr && vagon->IsBuyed) {
                vagons.push_back(vagon->IdVagon);
            }
        }
    }
    out.Field("vagons", List(vagons));
}

template <typename Part>
int BoughtOf(const std::vector<Part*>& parts) {
    int bought = 0;
    for (const Part* part : parts) {
        bought += part != nullptr && part->IsBuyed ? 1 : 0;
    }
    return bought;
}

// The staging scene builds four paths; the lists above are only its main line's, so each path's counts are told
// apart, and the showcase's totals can be read.
void WritePaths(ObjectText& out) {
    const ControllerKreo* kreo = ControllerKreo::Instance;
    if (kreo == nullptr) {
        return;
    }
    const std::vector<Station*>* pathStations[] = {&kreo->AllStationForPath_1, &kreo->AllStationForPath_2,
                                                   &kreo->AllStationForPath_3, &kreo->AllStationForPath_4};
    const std::vector<Vagon*>* pathVagons[] = {&kreo->AllVagonForPath_1, &kreo->AllVagonForPath_2,
                                               &kreo->AllVagonForPath_3, &kreo->AllVagonForPath_4};
    std::string paths = "[";
    for (std::size_t path = 0; path < std::size(pathStations); ++path) {
        paths += std::string(path == 0 ? "" : ",") + "{\"stations\":" + std::to_string(BoughtOf(*pathStations[path])) +
                 ",\"vagons\":" + std::to_string(BoughtOf(*pathVagons[path])) + "}";
    }
    out.Field("paths", paths + "]");
}

// The open windows by their object's name, the level-up window first.
void WriteWindows(ObjectText& out, platform::Engine& engine) {
    std::vector<std::string> windows;
    if (UiController::Instance != nullptr && UiController::Instance->levelUpWindow != nullptr &&
        IsOpen(*UiController::Instance->levelUpWindow)) {
        windows.push_back(UiController::Instance->levelUpWindow->Name());
    }
    for (const Window* window : engine.FindComponents<Window>()) {
        if (IsOpen(window->Object())) {
            windows.push_back(window->Object().Name());
        }
    }
    out.Field("windows", List(windows));
}

// A written label's key and where its text is drawn, in screen pixels.
struct LabelPlace {
    std::string key;
    platform::Rect drawn;
};

// Visible labels by their object's name; a name used twice is told apart by its parent's name. Returns each
// written label's key with where it is drawn.
std::vector<LabelPlace> WriteLabels(ObjectText& out, platform::Engine& engine) {
    struct Shown {
        const platform::SceneObject* object;
        std::string text;
        platform::Rect drawn;
    };
    std::vector<Shown> labels;
    std::map<std::string, int> uses;
    for (const auto& item : platform::UiSystem::Of(engine).DrawList()) {
        if (item.kind != platform::UiDrawKind::Text || item.object == nullptr) {
            continue;
        }
        const auto* label = item.object->GetComponent<platform::TextLabel>();
        if (label != nullptr) {
            labels.push_back({item.object, label->Text(), item.textRect});
            ++uses[item.object->Name()];
        }
    }
    ObjectText texts;
    std::vector<LabelPlace> places;
    std::map<std::string, bool> written;
    for (const Shown& shown : labels) {
        std::string key = shown.object->Name();
        if (uses[key] > 1 && shown.object->Parent() != nullptr) {
            key = shown.object->Parent()->Name() + "/" + key;
        }
        if (written[key]) {
            continue;
        }
        written[key] = true;
        texts.Field(key, GameStateDump::Quote(shown.text));
        places.push_back({key, shown.drawn});
    }
    out.Field("labels", texts.Close());
    return places;
}

// Every shown control (a button drawn on screen) by its object's name, where it is drawn, so a test can touch it
// there; the first in draw order is the one press taps.
void WriteControls(ObjectText& out, platform::Engine& engine, const TapSpace& space) {
    std::map<const platform::SceneObject*, bool> buttons;
    for (const platform::Button* button : engine.FindComponents<platform::Button>()) {
        if (!button->IsDestroyed()) {
            buttons[&button->Object()] = true;
        }
    }
    ObjectText controls;
    std::map<std::string, bool> placed;
    for (const auto& item : platform::UiSystem::Of(engine).DrawList()) {
        if (item.object == nullptr || buttons.count(item.object) == 0 || placed[item.object->Name()]) {
            continue;
        }
        placed[item.object->Name()] = true;
        controls.Field(item.object->Name(), RectText(space.FromScreen(item.screenRect)));
    }
    out.Field("controls", controls.Close());
}

// Where each label's text is drawn, by the same keys as labels and in the same coordinates as controls, so a
// layout can be checked without pixels: [x, y, width, height], all 0 for an empty text.
void WriteLabelExtents(ObjectText& out, const std::vector<LabelPlace>& places, const TapSpace& space) {
    ObjectText extents;
    for (const LabelPlace& place : places) {
        extents.Field(place.key, RectText(place.drawn.width > 0.0f ? space.FromScreen(place.drawn) : platform::Rect{}));
    }
    out.Field("labelExtents", extents.Close());
}

}  // namespace

std::string GameStateDump::Quote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[(c >> 4) & 0xF];
                    out += hex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string GameStateDump::Number(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    return NumberText::Format(value, Culture::Invariant());
}

std::string GameStateDump::Number(float value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    // Fewest significant digits (6 to 9) whose text reads back as this float; 9 always does.
    for (int digits = 6; digits <= 9; ++digits) {
        const DecimalDigits rounded = DecimalDigits::Round(static_cast<double>(value), digits);
        const std::string_view mantissa = rounded.Digits();
        std::string scientific = rounded.IsNegative() ? "-" : "";
        scientific += mantissa.substr(0, 1);
        if (mantissa.size() > 1) {
            scientific += ".";
            scientific += mantissa.substr(1);
        }
        scientific += "E" + std::to_string(rounded.Exponent());
        const auto back = NumberText::Parse(scientific, Culture::Invariant());
        if (back && static_cast<float>(*back) == value) {
            return NumberText::Format(*back, Culture::Invariant());
        }
    }
    return NumberText::Format(static_cast<double>(value), Culture::Invariant());
}

std::string GameStateDump::Json(platform::Engine& engine) {
    ObjectText out;
    WriteProgress(out);
    WriteBought(out);
    WritePaths(out);
    WriteWindows(out, engine);
    const std::vector<LabelPlace> places = WriteLabels(out, engine);
    const TapSpace space(engine);
    out.Field("screen", "[" + GameStateDump::Number(space.size.x) + "," + GameStateDump::Number(space.size.y) + "]");
    WriteControls(out, engine, space);
    WriteLabelExtents(out, places, space);
    return out.Close();
}

}  // namespace corvalen::app
