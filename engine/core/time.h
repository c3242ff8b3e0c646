#pragma once
// The clocks of one World. Game logic reads time only from here, never from the wall clock.
#include <algorithm>

namespace eng {

class Time {
public:
    // Frame time: inside a physics-step hook this is the step length, as gameplay code expects.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    // Global scale of game time; several systems write it, the last writer wins. Negative is clamped to 0.
    void setTimeScale(float s) { timeScale_ = std::max(0.f, s); }
    // Length of one physics step in scaled seconds (default 0.02). Read at every step; 0 or less runs no steps.
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float s) { fixedDeltaTime_ = s; }
    // A frame longer than this (a stall, a breakpoint) is clamped so physics does not spiral.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float s) { maximumDeltaTime_ = std::max(0.001f, s); }

    // While paused the game stands still whatever the time scale says: no scaled time, no physics
    // steps, and real-time waits and tweens of the game hold too (gameRealtime). The frame's
    // unscaled time goes on, so the UI, and a pause menu on it, still answers. timeScale() keeps
    // what the game last set, and applies again on resuming.
    bool paused() const { return paused_; }
    void setPaused(bool p) { paused_ = p; }
    // Real seconds the World has run unpaused, and this frame's share of them.
    double gameRealtime() const { return gameRealtime_; }
    float gameUnscaledDeltaTime() const { return paused_ ? 0.f : unscaledDeltaTime_; }

    double time() const { return time_; }                    // scaled seconds since the World started
    double timeSinceSceneLoad() const { return time_ - sceneLoadTime_; }
    double realtime() const { return realtime_; }             // unscaled seconds since the World started
    unsigned long long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class World;
    float deltaTime_ = 0.f, unscaledDeltaTime_ = 0.f, timeScale_ = 1.f;
    float fixedDeltaTime_ = 0.02f, maximumDeltaTime_ = 1.f / 3.f;
    double time_ = 0, realtime_ = 0, gameRealtime_ = 0, sceneLoadTime_ = 0, fixedAccumulator_ = 0;
    unsigned long long frameCount_ = 0;
    bool inFixedStep_ = false;
    bool paused_ = false;
};

}  // namespace eng
