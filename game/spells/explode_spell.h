#pragma once
// The plain explosion: the effect, then explosion damage on every enemy inside the radius (a
// death hands force and radius to the enemy's die effect, a survivor is pushed), and the orb
// ends. It fires no projectiles. An enemy with several colliders inside is hit once.
#include "engine/reflect/fields.h"
#include "game/spells/active_spell.h"

namespace bw {

class ExplodeSpell : public ActiveSpell {
public:
    template <class F>
    static void declareFields(F& f) {
        ActiveSpell::declareFields(f);
    }

    void Explode(eng::Transform* targetPosition) override;
};

}  // namespace bw
