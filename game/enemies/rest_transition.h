#pragma once
// On each patrol arrival, about one time in two, the enemy stops for a rest: a draw from
// [0, 10] sets the flag when it is at most 5, and clears it otherwise.
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/core/state.h"  // the inherited target field needs State whole
#include "game/core/transition.h"

namespace bw {

class PatrolState;

class RestTransition : public Transition {
public:
    template <class F>
    static void declareFields(F& f) {
        Transition::declareFields(f);
    }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    static constexpr float kMaxDraw = 10.f;
    static constexpr float kRestAtMost = 5.f;

    void OnTargetReached();

    eng::Ref<PatrolState> _patrolState;
};

}  // namespace bw
