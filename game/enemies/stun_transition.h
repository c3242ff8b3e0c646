#pragma once
// Fires on every push of the enemy, after handing the stun state the new attack point, so the
// knock-back always goes away from the latest hit.
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "game/core/event_transition.h"
#include "game/enemies/enemy.h"
#include "game/enemies/stun_state.h"

namespace bw {

class StunTransition : public EventTransition<&Enemy::Pushed, "_enemy", From::Object> {
public:
    template <class F>
    static void declareFields(F& f) {
        EventTransition::declareFields(f);
        f.field("_stunState", &StunTransition::_stunState);
    }

private:
    void OnEvent(glm::vec3 position) override;

    eng::Ref<StunState> _stunState;
};

}  // namespace bw
