#pragma once
// A volume that kills every enemy that walks into it, whatever its health: a pit, lava, a
// crusher. The blow is lethal damage at the enemy's own position, without knock-back, dealt as
// the arena's. The hero passes through unharmed.
#include "engine/core/component.h"

namespace eng {
class Collider;
}

namespace bw {

class EnemiesKillerTrigger : public eng::Component {
public:
    template <class F>
    static void declareFields(F&) {}

    // A dead enemy (its ragdoll limbs tumbling in after it) is left alone.
    void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace bw
