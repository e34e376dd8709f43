// The social-network service of tests: records each call in order, and ends a start only when the test says,
// successfully or not, so both outcomes of the game's completion callback can be played.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/SocialNetwork.h"

namespace corvalen::platform {

class RecordingSocialNetwork final : public SocialNetwork {
public:
    // Calls() holds these, in the order they were made.
    static constexpr const char* IsInitializedCall = "IsInitialized";
    static constexpr const char* InitializeCall = "Initialize";
    static constexpr const char* ActivateAppCall = "ActivateApp";

    bool IsInitialized() const override;
    void Initialize(std::function<void()> onInitialized) override;
    void ActivateApp() override;

    // Ends the start under way: IsInitialized becomes succeeded, then its callback runs. False, and nothing
    // happens, when no start is under way.
    bool Complete(bool succeeded = true);
    // As if an earlier scene had started the service already.
    void SetInitialized(bool initialized) { initialized_ = initialized; }

    bool InitializePending() const { return pending_; }
    const std::vector<std::string>& Calls() const { return calls_; }
    int CountOf(const std::string& call) const;
    void ClearCalls() { calls_.clear(); }

private:
    mutable std::vector<std::string> calls_;
    std::function<void()> onInitialized_;
    bool pending_ = false;
    bool initialized_ = false;
};

}  // namespace corvalen::platform
