#pragma once
// Ends a stun _stunDuratin seconds after it was entered. The wait belongs to this component and
// is not cancelled when the transition is disabled: it then sets the flag of a disabled
// transition, which its next enabling clears.
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "game/core/state.h"  // the inherited target field needs State whole
#include "game/core/transition.h"

namespace bw {

class PursuitAfterStunTransition : public Transition {
public:
    template <class F>
    static void declareFields(F& f) {
        Transition::declareFields(f);
        f.field("_stunDuratin", &PursuitAfterStunTransition::_stunDuratin);
    }

    void onEnable() override;

private:
    eng::Sequence WaitStun();

    float _stunDuratin = 0.f;  // seconds of scaled time; set per template
};

}  // namespace bw
