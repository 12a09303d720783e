#pragma once
// The game and real clocks. Game time advances only by frames, each frame's delta capped;
// real time is the monotonic clock and runs on while the app is paused. Game code reads
// time only through here.
#include <chrono>
#include <cstdint>

namespace engine {

// A source of real time in seconds since an arbitrary start.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
public:
    SteadyClock() : _start(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start;
};

// A clock that moves only when told: tests and the deterministic headless runner use it.
class ManualClock final : public Clock {
public:
    double Now() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }
    void Set(double seconds) { _now = seconds; }

private:
    double _now = 0.0;
};

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
    // Enough for the longest (capped) frame plus what the frame before left over, so that fixed
    // steps keep up with game time.
    static constexpr int kMaxFixedStepsPerFrame = 17;
    static_assert(kMaxFixedStepsPerFrame * double{kFixedDeltaTime} > kMaximumDeltaTime);

    // Game seconds since the world started, as of this frame (fixed steps see the frame's time).
    static double GameTime();
    // Length of this frame in game seconds (during a fixed step: the fixed step).
    static float DeltaTime();
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    // Real seconds since the world started.
    static double RealTime();
    // Real seconds between the last two frames, uncapped.
    static float UnscaledDeltaTime();
    static int64_t FrameCount();
};

}  // namespace engine
