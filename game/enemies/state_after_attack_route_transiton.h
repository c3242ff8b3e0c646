#pragma once
// Follows the router's choice: its target becomes the routed state and it fires. Enabled while
// the router still holds a choice, it takes that one and fires at once. The only transition
// whose target changes at run time.
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/core/state.h"  // the inherited target field needs State whole
#include "game/core/transition.h"
#include "game/enemies/attacks_router.h"

namespace bw {

class StateAfterAttackRouteTransiton : public Transition {
public:
    template <class F>
    static void declareFields(F& f) {
        Transition::declareFields(f);
        f.field("_attacksRouter", &StateAfterAttackRouteTransiton::_attacksRouter);
    }

    void onEnable() override;
    void onDisable() override;

private:
    void OnRouted(State* state);

    eng::Ref<AttacksRouter> _attacksRouter;
};

}  // namespace bw
