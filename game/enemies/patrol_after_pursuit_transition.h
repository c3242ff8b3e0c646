#pragma once
// Fires when the hero leaves the enemy's sight or dies in it. Only the event counts: entering
// with the hero already out of sight does not fire.
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/core/state.h"  // the inherited target field needs State whole
#include "game/core/transition.h"

namespace bw {

class EnemyVisibilityRange;

class PatrolAfterPursuitTransition : public Transition {
public:
    template <class F>
    static void declareFields(F& f) {
        Transition::declareFields(f);
    }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void OnTargetLosted();

    eng::Ref<EnemyVisibilityRange> _visibilityRange;  // in the enemy's children
};

}  // namespace bw
