#pragma once
// Detonates into a black hole: the effect, then the orb's launcher fires its
// projectiles at the orb, and the orb ends.
#include "game/spells/launching_spell.h"

namespace bw {

class BlackHoleSpell : public LaunchingSpell {
public:
    void onStart() override;
    void Explode(eng::Transform* targetPosition) override;
};

}  // namespace bw
