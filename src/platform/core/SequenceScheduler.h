// Runs the timed sequences of every component: starts them, resumes them when their wait is over,
// and ends them when their component is destroyed or its object deactivated.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/Sequence.h"

namespace corvalen::platform {

class Component;
class Time;

class SequenceScheduler {
public:
    using SequenceId = std::uint64_t;

    explicit SequenceScheduler(const Time& time) : time_(time) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the sequence's body at once, up to its first wait; returns 0 when it finished right away or was empty.
    SequenceId Start(const Component& owner, Sequence sequence);
    // A delayed call: fn runs after delay scaled seconds, on the same terms as a sequence.
    SequenceId Invoke(const Component& owner, float delay, std::function<void()> fn);

    void Stop(SequenceId id);
    void StopAll(const Component& owner);
    bool IsRunning(SequenceId id) const;
    std::size_t RunningCount() const;

    // The frame's sequence phase: resumes every sequence whose wait is over, in the order they were started.
    void Advance();

    const Time& Clock() const { return time_; }

private:
    struct Entry {
        SequenceId id;
        const Component* owner;
        LifetimeWatch life;
        Sequence::Handle handle;
        bool running = false;  // its body is executing right now (it may be stopped from inside)
        bool cancelled = false;
        bool finished = false;
    };

    bool IsReady(const Entry& entry) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Compact();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    SequenceId nextId_ = 1;
    int advancing_ = 0;
};

}  // namespace corvalen::platform
