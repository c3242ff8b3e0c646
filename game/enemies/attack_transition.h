#pragma once
// Fires when the enemy's striking reach says the hero is within reach (and its reload is over).
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/core/state.h"  // the inherited target field needs State whole
#include "game/core/transition.h"

namespace bw {

class AttackStarter;

class AttackTransition : public Transition {
public:
    template <class F>
    static void declareFields(F& f) {
        Transition::declareFields(f);
    }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void OnTargetReached();

    eng::Ref<AttackStarter> _attackStarter;  // in the enemy's children
};

}  // namespace bw
