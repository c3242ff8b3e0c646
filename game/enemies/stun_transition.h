#pragma once
// Fires on every push of the enemy, after handing the stun state the new attack point, so the
// knock-back always goes away from the latest hit.
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/core/state.h"  // the inherited target field needs State whole
#include "game/core/transition.h"
#include "game/enemies/stun_state.h"

namespace bw {

class Enemy;

class StunTransition : public Transition {
public:
    template <class F>
    static void declareFields(F& f) {
        Transition::declareFields(f);
        f.field("_stunState", &StunTransition::_stunState);
    }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void OnPushed(glm::vec3 position);

    eng::Ref<StunState> _stunState;
    eng::Ref<Enemy> _enemy;
};

}  // namespace bw
