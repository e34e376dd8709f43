// The scheduler keeps each coroutine until it finishes or is cancelled; a sequence cancelled while its own
// body runs is destroyed only after it suspends, never from inside itself.
#include "platform/core/SequenceScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"

namespace corvalen::platform {

namespace detail {

// Runs coroutines on behalf of components, from one wait to the next. Start takes over the handle,
// points the promise at this scheduler and runs the body at once up to its first wait. Each wait
// goes through RecordWait, which notes the frame and wake time on the promise; Advance later
// compares these with the clock and resumes what is due. Ending takes two steps: Finish marks the
// entry and frees the coroutine unless it is running, and Compact erases the entry once no Advance
// loop is using the list.
void RecordWait(Sequence::promise_type& promise, Sequence::WaitKind kind, double seconds) {
    promise.wait = kind;
    const Time& time = promise.scheduler->Clock();
    promise.suspendedFrame = time.FrameCount();
    switch (kind) {
        case Sequence::WaitKind::ScaledSeconds:
            // At scaled time 2.0 a wait of 0.5 wakes at 2.5; if the frame that resumes it is at
            // 2.6, the next wait counts from 2.6.
            promise.wakeAt = time.TimeSinceStart() + seconds;
            break;
        case Sequence::WaitKind::RealSeconds:
            promise.wakeAt = time.RealTimeSinceStart() + seconds;
            break;
        case Sequence::WaitKind::NextFrame:
        case Sequence::WaitKind::None:
            promise.wakeAt = 0.0;
            break;
    }
}

}  // namespace detail

namespace {

// The coroutine holds its own fn until it is destroyed. Even a delay of 0 does not call it at
// once, as IsReady refuses the frame of the suspension.
Sequence DelayedCall(float delay, std::function<void()> fn) {
    co_await WaitSeconds{delay};
    fn();
}

}  // namespace

SequenceScheduler::~SequenceScheduler() {
    for (auto& entry : entries_) {
        if (entry->handle) {
            entry->handle.destroy();
        }
    }
}

SequenceScheduler::SequenceId SequenceScheduler::Start(const Component& owner, Sequence sequence) {
    if (!sequence.Valid()) {
        return 0;
    }
    if (owner.IsDestroyed() || !owner.Object().ActiveInHierarchy()) {
        Log::Write("A timed sequence cannot start on \"" + owner.Object().Name() +
                   "\": the object is inactive or destroyed");
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->life = owner.Life();
    entry->handle = sequence.Release();
    entry->handle.promise().scheduler = this;
    // The entry is on the heap, so this reference holds even if the body starts other sequences
    // and entries_ grows.
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    Resume(started);
    const SequenceId id = started.id;
    if (started.finished || started.cancelled) {
        Finish(started);
        // Advance walks entries_ by index, so erasing during its loop would shift entries under
        // it.
        if (advancing_ == 0) {
            Compact();
        }
        return 0;
    }
    return id;
}

SequenceScheduler::SequenceId SequenceScheduler::Invoke(const Component& owner, float delay,
                                                        std::function<void()> fn) {
    return Start(owner, DelayedCall(delay, std::move(fn)));
}

void SequenceScheduler::Resume(Entry& entry) {
    entry.running = true;
    entry.handle.promise().wait = Sequence::WaitKind::None;
    entry.handle.resume();
    entry.running = false;
    if (entry.handle.done()) {
        entry.finished = true;
        // The promise caught what the body threw, so resume() returned normally; it is rethrown
        // here only to be logged.
        if (auto failure = entry.handle.promise().failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                Log::Write(std::string("A timed sequence failed: ") + error.what());
            } catch (...) {
                Log::Write("A timed sequence failed with an unknown error");
            }
        }
    }
}

void SequenceScheduler::Finish(Entry& entry) {
    // A coroutine that stops itself is still executing and must not be destroyed. It is only
    // marked and keeps its handle; the Start or Advance that resumed it calls Finish again once it
    // has suspended.
    if (entry.handle && !entry.running) {
        entry.handle.destroy();
        entry.handle = nullptr;
    }
    entry.finished = true;
}

void SequenceScheduler::Stop(SequenceId id) {
    for (auto& entry : entries_) {
        if (entry->id == id && !entry->finished) {
            entry->cancelled = true;
            Finish(*entry);
        }
    }
}

void SequenceScheduler::StopAll(const Component& owner) {
    for (auto& entry : entries_) {
        if (entry->owner == &owner && !entry->finished) {
            entry->cancelled = true;
            Finish(*entry);
        }
    }
}

bool SequenceScheduler::IsRunning(SequenceId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const auto& entry) {
        return entry->id == id && !entry->finished && !entry->cancelled;
    });
}

std::size_t SequenceScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) {
        return !entry->finished && !entry->cancelled;
    }));
}

bool SequenceScheduler::IsReady(const Entry& entry) const {
    const auto& promise = entry.handle.promise();
    // A sequence that suspended in frame 10 can resume in frame 11 at the earliest, even if its
    // time is already up.
    if (time_.FrameCount() <= promise.suspendedFrame) {
        return false;
    }
    switch (promise.wait) {
        case Sequence::WaitKind::ScaledSeconds:
            return time_.TimeSinceStart() >= promise.wakeAt;
        case Sequence::WaitKind::RealSeconds:
            return time_.RealTimeSinceStart() >= promise.wakeAt;
        case Sequence::WaitKind::NextFrame:
        case Sequence::WaitKind::None:
            return true;
    }
    return true;
}

void SequenceScheduler::Advance() {
    ++advancing_;
    // Sequences started during this phase wait for a later frame anyway; the snapshot keeps the loop finite.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.finished || entry.cancelled || entry.running) {
            continue;
        }
        // Checked before resuming, since the body may use the owner.
        if (!IsAlive(entry.life)) {
            entry.cancelled = true;
            Finish(entry);
            continue;
        }
        if (!IsReady(entry)) {
            continue;
        }
        Resume(entry);
        if (entry.finished || entry.cancelled) {
            Finish(entry);
        }
    }
    --advancing_;
    if (advancing_ == 0) {
        Compact();
    }
}

void SequenceScheduler::Compact() {
    // A finished entry that is still running is kept, because Resume and its caller go on using
    // it.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& entry) { return entry->finished && !entry->running; }),
                   entries_.end());
}

}  // namespace corvalen::platform
