#pragma once
// Fires one full timer delay after its state was entered: enabling restarts the timer, and its
// TimeCounted sets the flag.
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/core/state.h"  // the inherited target field needs State whole
#include "game/core/transition.h"
#include "game/enemies/timer.h"

namespace bw {

class RouteAttackTransition : public Transition {
public:
    template <class F>
    static void declareFields(F& f) {
        Transition::declareFields(f);
        f.field("_attackTimer", &RouteAttackTransition::_attackTimer);
    }

    void onEnable() override;
    void onDisable() override;

private:
    void OnTimeCounted();

    eng::Ref<Timer> _attackTimer;
};

}  // namespace bw
