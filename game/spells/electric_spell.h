#pragma once
// Detonates into chain lightning: the effect, a push on the enemies inside the radius,
// then the orb's launcher fires its sparks at the orb, and the orb ends.
#include "game/spells/launching_spell.h"

namespace bw {

class ElectricSpell : public LaunchingSpell {
public:
    void onStart() override;
    void Explode(eng::Transform* targetPosition) override;
};

}  // namespace bw
