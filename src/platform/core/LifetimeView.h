// A weak view of an owner's life that keeps the token's address beside it, so asking whether the owner lives
// is one load of the count and one of the flag, not the atomic lock and release a weak pointer's lock costs.
#pragma once

#include "platform/core/Lifetime.h"

namespace corvalen::platform {

class LifetimeView {
public:
    LifetimeView() = default;
    explicit LifetimeView(const LifetimeToken& token) : watch_(token), life_(token.get()) {}
    explicit LifetimeView(const LifetimeWatch& watch) : watch_(watch), life_(watch.lock().get()) {}

    // The owner exists and has not been marked for destruction. The engine and everything it owns run on one
    // thread, so the token cannot go between the count's load and the flag's.
    bool Alive() const { return life_ != nullptr && !watch_.expired() && !life_->destroyed; }
    // The owner is gone altogether (not only marked).
    bool Expired() const { return life_ == nullptr || watch_.expired(); }
    const LifetimeWatch& Watch() const { return watch_; }

private:
    LifetimeWatch watch_;
    const Lifetime* life_ = nullptr;
};

}  // namespace corvalen::platform
