// A test component that writes each lifecycle call it receives into a shared journal as "name:call".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace corvalen::testing {

class LifecycleRecorder : public platform::Component {
public:
    LifecycleRecorder(std::string label, std::vector<std::string>& journal)
        : label_(std::move(label)), journal_(journal) {}

    // Optional extra work, run after the call has been written down.
    std::function<void()> onCreated;
    std::function<void()> onFirstFrame;
    std::function<void()> onFrame;

    const std::string& Label() const { return label_; }

protected:
    void OnCreated() override {
        Write("created");
        if (onCreated)
            onCreated();
    }
    void OnEnabled() override { Write("enabled"); }
    void OnFirstFrame() override {
        Write("first");
        if (onFirstFrame)
            onFirstFrame();
    }
    void OnFrame() override {
        Write("frame");
        if (onFrame)
            onFrame();
    }
    void OnDisabled() override { Write("disabled"); }
    void OnDestroyed() override { Write("destroyed"); }
    void OnPause(bool paused) override { Write(paused ? "pause" : "resume"); }
    void OnFocus(bool focused) override { Write(focused ? "focus" : "blur"); }
    void OnQuit() override { Write("quit"); }

private:
    void Write(const char* call) { journal_.push_back(label_ + ":" + call); }

    std::string label_;
    std::vector<std::string>& journal_;
};

}  // namespace corvalen::testing
