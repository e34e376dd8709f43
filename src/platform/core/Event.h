// A class-level notification with no arguments: one subscriber list for the whole process.
// Each subscription belongs to a component and is skipped, then dropped, once that component is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

#include "platform/core/Lifetime.h"
#include "platform/core/LifetimeView.h"

namespace corvalen::platform {

class Component;

class Event {
public:
    using SubscriptionId = std::uint64_t;

    // Registers callback for owner; subscribers are called in the order they subscribed.
    SubscriptionId Subscribe(const Component& owner, std::function<void()> callback);
    void Unsubscribe(SubscriptionId id);
    void UnsubscribeAll(const Component& owner);

    // Calls every live subscriber once. One that subscribes during the raise is first called by the next raise;
    // one destroyed or unsubscribed during the raise is not called.
    void Raise();

    // Subscribers whose owners are still alive.
    std::size_t SubscriberCount() const;

private:
    struct Entry {
        SubscriptionId id;
        LifetimeView owner;
        std::function<void()> callback;
        bool removed;
    };

    void Compact();

    // A deque keeps every entry in place while subscribers are added during a raise.
    std::deque<Entry> entries_;
    SubscriptionId nextId_ = 1;
    int raising_ = 0;
};

}  // namespace corvalen::platform
