#pragma once
// Standing still: the walk animation stops; the agent keeps the stop the previous state gave it.
#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/core/state.h"

namespace bw {

class RestState : public State {
public:
    template <class F>
    static void declareFields(F& f) {
        State::declareFields(f);
        f.field("_enemyAnimator", &RestState::_enemyAnimator);
    }

    void onEnable() override;

private:
    eng::Ref<eng::Animator> _enemyAnimator;
};

}  // namespace bw
