#pragma once
// Fires when the hero comes into the enemy's sight. Only the event counts: entering with the
// hero already in sight does not fire until he leaves and comes back.
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/core/state.h"  // the inherited target field needs State whole
#include "game/core/transition.h"
#include "game/enemies/enemy_visibility_range.h"

namespace bw {

class PursuitTransition : public Transition {
public:
    template <class F>
    static void declareFields(F& f) {
        Transition::declareFields(f);
        f.field("_visibilityRange", &PursuitTransition::_visibilityRange);
    }

    void onEnable() override;
    void onDisable() override;

private:
    void OnTargetDetected();

    eng::Ref<EnemyVisibilityRange> _visibilityRange;
};

}  // namespace bw
