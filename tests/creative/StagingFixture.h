// The engine fixture with the test staging scene: start it, press keys, and look up its stations, wagons,
// path objects and spawned effects by path and index.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "creative/ControllerKreo.h"
#include "creative/TestStagingScene.h"
#include "platform/input/Key.h"
#include "platform/core/TemplateOrigin.h"
#include "support/EngineFixture.h"
#include "train/DisablingObjects.h"
#include "train/Station.h"
#include "train/Vagon.h"

namespace corvalen::testing {

class StagingFixture : public EngineFixture {
protected:
    using Place = std::pair<int, int>;  // (path or train, index in its list)

    // Registers the scene (configure runs inside its build), loads it and runs its first frame.
    void Start(TestStagingScene::Configure configure = {}) {
        TestStagingScene::Register(engine, std::move(configure));
        engine.Scenes().LoadSceneAsync(ControllerKreo::SceneName);
        Step();
    }

    ControllerKreo& kreo() { return *ControllerKreo::Instance; }

    std::vector<Station*>& StationsOf(int path) {
        std::vector<Station*>* lists[] = {&kreo().AllStationForPath_1, &kreo().AllStationForPath_2,
                                          &kreo().AllStationForPath_3, &kreo().AllStationForPath_4};
        return *lists[path];
    }
    std::vector<Vagon*>& WagonsOf(int train) {
        std::vector<Vagon*>* lists[] = {&kreo().AllVagonForPath_1, &kreo().AllVagonForPath_2, &kreo().AllVagonForPath_3,
                                        &kreo().AllVagonForPath_4};
        return *lists[train];
    }
    Station& StationAt(int path, int index) { return *StationsOf(path)[static_cast<std::size_t>(index)]; }
    Vagon& WagonAt(int train, int index) { return *WagonsOf(train)[static_cast<std::size_t>(index)]; }
    // The path object of path k (1 to 3 for paths 2 to 4) and the train object of train k.
    platform::SceneObject& PathObject(int k) { return kreo().AllPath[static_cast<std::size_t>(k - 1)]->Object(); }
    platform::SceneObject& TrainObject(int k) { return *kreo().AllTrain[static_cast<std::size_t>(k - 1)]; }

    std::vector<Place> BoughtStations() {
        std::vector<Place> bought;
        for (int path = 0; path < TestStagingScene::Paths; ++path) {
            for (int i = 0; i < static_cast<int>(StationsOf(path).size()); ++i) {
                if (StationAt(path, i).IsBuyed) {
                    bought.emplace_back(path, i);
                }
            }
        }
        return bought;
    }
    std::vector<Place> BoughtWagons() {
        std::vector<Place> bought;
        for (int train = 0; train < TestStagingScene::Paths; ++train) {
            for (int i = 0; i < static_cast<int>(WagonsOf(train).size()); ++i) {
                if (WagonAt(train, i).IsBuyed) {
                    bought.emplace_back(train, i);
                }
            }
        }
        return bought;
    }

    // Live copies of a template.
    std::vector<platform::SceneObject*> Copies(const char* templateName) {
        std::vector<platform::SceneObject*> copies;
        for (auto* origin : engine.FindComponents<platform::TemplateOrigin>()) {
            if (origin->TemplateName() == templateName) {
                copies.push_back(&origin->Object());
            }
        }
        return copies;
    }

    // The key goes down and up before the next frame, which sees it as gone down.
    void Press(platform::Key key) {
        input().QueueKeyDown(key);
        input().QueueKeyUp(key);
        Step();
    }

    int CountLines(const std::string& line) {
        int count = 0;
        for (const auto& each : LogLines()) {
            count += each == line ? 1 : 0;
        }
        return count;
    }
    int CountLinesStartingWith(const std::string& prefix) {
        int count = 0;
        for (const auto& each : LogLines()) {
            count += each.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

}  // namespace corvalen::testing
