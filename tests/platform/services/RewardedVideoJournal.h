// A rewarded-video listener for tests: writes each notification, with the frame it arrived in, to a journal
// as "frame kind argument", so a test sees what came, in which order and when.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/RewardedVideoListener.h"

namespace corvalen::testing {

inline const char* ResultName(platform::VideoResult result) {
    switch (result) {
        case platform::VideoResult::Failed:
            return "Failed";
        case platform::VideoResult::Skipped:
            return "Skipped";
        case platform::VideoResult::Finished:
            return "Finished";
    }
    return "?";
}

class RewardedVideoJournal final : public platform::RewardedVideoListener {
public:
    RewardedVideoJournal(const platform::Engine& engine, std::vector<std::string>& journal)
        : engine_(engine), journal_(journal) {}

    // Optional extra work, run after the notification has been written down.
    std::function<void()> after;

    void OnVideoReady(const std::string& placement) override { Write("ready " + placement); }
    void OnVideoStarted(const std::string& placement) override { Write("started " + placement); }
    void OnVideoError(const std::string& message) override { Write("error " + message); }
    void OnVideoFinished(const std::string& placement, platform::VideoResult result) override {
        Write("finished " + placement + " " + ResultName(result));
    }

private:
    void Write(const std::string& entry) {
        journal_.push_back(std::to_string(engine_.GetTime().FrameCount()) + " " + entry);
        if (after) {
            after();
        }
    }

    const platform::Engine& engine_;
    std::vector<std::string>& journal_;
};

}  // namespace corvalen::testing
