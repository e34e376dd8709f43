// Subscription bookkeeping for Event: dead entries are swept only when no raise is running.
#include "platform/core/Event.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace corvalen::platform {

Event::SubscriptionId Event::Subscribe(const Component& owner, std::function<void()> callback) {
    // Sweeping erases entries, which would shift the ones a running raise is walking by index, so
    // it waits until no raise is open.
    if (raising_ == 0) {
        Compact();
    }
    const SubscriptionId id = nextId_++;
    entries_.push_back(Entry{id, owner.LifeView(), std::move(callback), false});
    return id;
}

void Event::Unsubscribe(SubscriptionId id) {
    for (Entry& entry : entries_) {
        if (entry.id == id) {
            // Only marked, so a callback may drop itself or another subscriber mid-raise without
            // moving entries.
            entry.removed = true;
        }
    }
}

void Event::UnsubscribeAll(const Component& owner) {
    const auto life = owner.Life().lock();
    for (Entry& entry : entries_) {
        // Owners match when both weak references lock to the same token.
        if (entry.owner.Watch().lock() == life) {
            entry.removed = true;
        }
    }
}

void Event::Raise() {
    // A depth, not a flag: a callback may raise this event again, and only the outermost raise
    // sweeps.
    ++raising_;
    // Fixed before the loop: with three entries, one added by a callback lands at index 3, which
    // this raise does not reach.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (entry.removed || !entry.owner.Alive() || !entry.callback) {
            continue;
        }
        entry.callback();
    }
    --raising_;
    if (raising_ == 0) {
        Compact();
    }
}

std::size_t Event::SubscriberCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.removed && entry.owner.Alive(); }));
}

void Event::Compact() {
    // Entries of an owner that is only marked destroyed stay until its token goes; Raise skips
    // them meanwhile.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& entry) { return entry.removed || entry.owner.Expired(); }),
                   entries_.end());
}

}  // namespace corvalen::platform
