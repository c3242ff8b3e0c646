#pragma once
// Ends a rest by its own frame clock: it fires on the first frame on which the time it has
// counted is already above _delayTime. The count is kept across entries and reset only when it
// fires, so a rest cut short leaves its partial time to the next one.
#include "engine/reflect/fields.h"
#include "game/core/state.h"  // the inherited target field needs State whole
#include "game/core/transition.h"

namespace bw {

class PatrolAfterRestTransition : public Transition {
public:
    template <class F>
    static void declareFields(F& f) {
        Transition::declareFields(f);
        f.field("_delayTime", &PatrolAfterRestTransition::_delayTime);
    }

    void onUpdate() override;

private:
    float _delayTime = 2.f;  // seconds of scaled time
    float _elapsedTime = 0.f;
};

}  // namespace bw
