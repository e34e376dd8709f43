// A timed sequence: a coroutine started on a component that waits scaled seconds, real seconds or a frame.
// Write one as a function returning Sequence and use co_await WaitSeconds{0.5f}, WaitRealSeconds{1}, NextFrame{}.
#pragma once

#include <exception>
#include <utility>

#include "platform/core/Coroutine.h"

namespace corvalen::platform {

class SequenceScheduler;

class Sequence {
public:
    enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds };

    struct promise_type {
        SequenceScheduler* scheduler = nullptr;
        WaitKind wait = WaitKind::None;
        double wakeAt = 0.0;  // scaled or real time at which the wait is over
        long long suspendedFrame = 0;  // a wait always lasts at least until a later frame
        std::exception_ptr failure;

        Sequence get_return_object() noexcept {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        // The scheduler runs the body when the sequence is started, not when it is made.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // The scheduler destroys finished sequences itself.
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };

    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    ~Sequence() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to whoever runs it.
    Handle Release() { return std::exchange(handle_, nullptr); }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = nullptr;
        }
    }

    Handle handle_ = nullptr;
};

namespace detail {
// Records a wait on the suspending sequence's promise; defined by the scheduler, which knows the clock.
void RecordWait(Sequence::promise_type& promise, Sequence::WaitKind kind, double seconds);
}  // namespace detail

// Resumes on the first frame after this one whose scaled time has advanced by at least seconds.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const {
        detail::RecordWait(handle.promise(), Sequence::WaitKind::ScaledSeconds, static_cast<double>(seconds));
    }
    void await_resume() const noexcept {}
};

// The same on the real, unscaled clock.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const {
        detail::RecordWait(handle.promise(), Sequence::WaitKind::RealSeconds, static_cast<double>(seconds));
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's sequence phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const {
        detail::RecordWait(handle.promise(), Sequence::WaitKind::NextFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

}  // namespace corvalen::platform
