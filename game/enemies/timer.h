#pragma once
// A restartable countdown: starting it always counts the full delay again from now; stopping it
// is silent.
#include "engine/core/component.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"

namespace bw {

class Timer : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_delay", &Timer::_delay);
        f.operation("StartCounting", &Timer::StartCounting);
        f.operation("StopCounting", &Timer::StopCounting);
        f.operation("SetDelay", &Timer::SetDelay);
    }

    // true when no countdown is running (finished, stopped or never started).
    bool IsCounted() const { return _isCounted; }
    // Cancels a running countdown, then counts _delay seconds of scaled time and raises TimeCounted.
    void StartCounting();
    // Cancels a running countdown without raising TimeCounted.
    void StopCounting();
    // Takes effect at the next start.
    void SetDelay(float activatingDelay);

    eng::Event<> TimeCounted;

private:
    eng::Sequence CountDown();

    float _delay = 3.f;  // seconds of scaled time
    eng::SequenceHandle _waitEndCounted;
    bool _isCounted = true;
};

}  // namespace bw
