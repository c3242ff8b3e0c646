#pragma once
// Fires when its attack state reports the attack and its reload over.
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/core/state.h"  // the inherited target field needs State whole
#include "game/core/transition.h"
#include "game/enemies/attack_state.h"

namespace bw {

class PursuitAfterAttackTransition : public Transition {
public:
    template <class F>
    static void declareFields(F& f) {
        Transition::declareFields(f);
        f.field("_state", &PursuitAfterAttackTransition::_state);
    }

    void onEnable() override;
    void onDisable() override;

private:
    void OnAttackEnded();

    eng::Ref<AttackState> _state;
};

}  // namespace bw
