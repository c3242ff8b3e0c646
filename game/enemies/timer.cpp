/*
 * Runs the countdown as a sequence whose handle is kept so a restart can cancel it.
 */
#include "game/enemies/timer.h"

namespace bw {

BW_REGISTER_COMPONENT(Timer);

void Timer::StartCounting() {
    if (!_isCounted && _waitEndCounted) _waitEndCounted.stop();
    _waitEndCounted = startSequence(CountDown());
}

void Timer::StopCounting() {
    if (_waitEndCounted) _waitEndCounted.stop();
    _isCounted = true;
}

void Timer::SetDelay(float activatingDelay) { _delay = activatingDelay; }

eng::Sequence Timer::CountDown() {
    _isCounted = false;
    co_await eng::wait::seconds(_delay);
    // Set before the raise, so a listener that restarts the timer skips stop() on the sequence
    // still raising.
    _isCounted = true;
    TimeCounted.raise();
}

}  // namespace bw
