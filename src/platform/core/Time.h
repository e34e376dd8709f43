// Frame time as the game sees it: scaled and unscaled step, running totals, the fixed step and the frame count.
// Totals are kept in double so thousands of 1/60 s steps add up without drift in the waits built on them.
#pragma once

namespace corvalen::platform {

class Time {
public:
    // Longest scaled step a single frame may report, however long the frame really took.
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;
    // The fixed-step loop's duration.
    static constexpr float FixedDeltaTime = 0.02f;

    // Scaled step of the current frame: min(real step, MaximumDeltaTime) × time scale.
    float DeltaTime() const { return deltaTime_; }
    // Real step of the current frame, unclamped and unscaled.
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Sum of every scaled step so far, and of every real step.
    double TimeSinceStart() const { return time_; }
    double RealTimeSinceStart() const { return realTime_; }
    // Frames begun so far: 0 before the first frame, 1 during it.
    long long FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    // Negative or non-finite scales are refused (the scale stays as it was).
    void SetTimeScale(float scale);

    // Starts a frame that really took realStep seconds (negative or non-finite counts as 0).
    void BeginFrame(float realStep);

    // The time of the engine that most recently began a frame on this thread, or nullptr. Stateless helpers
    // that ask for "the last frame's duration" read it; the engine clears it when it goes away.
    static const Time* Active();
    static void SetActive(const Time* time);

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double realTime_ = 0.0;
    long long frameCount_ = 0;
    float timeScale_ = 1.0f;
};

}  // namespace corvalen::platform
