#pragma once
// The global slow-motion switch the hit feedback drives: sets the game's time scale and the
// physics step together, so physics keeps the same number of steps per real second while slowed.
// It remembers the time scale and physics step it found when captured; switching off goes back
// to that scale whatever another writer set in between (the last writer wins).
namespace eng {
class Time;
}

namespace bw {

class TimeScaleSwitch {
public:
    void Capture(const eng::Time& time);
    // Time scale := target; physics step := the captured step × target.
    void Activate(eng::Time& time, float targetTimeScale) const;
    // The same with the captured time scale.
    void Deactivate(eng::Time& time) const;

    float StartTimeScale() const { return _startTimeScale; }
    float StartFixedDeltaTime() const { return _startFixedDeltaTime; }

private:
    float _startTimeScale = 1.f;
    float _startFixedDeltaTime = 0.02f;  // seconds
};

}  // namespace bw
