#pragma once
// Detonates into a tornado: the effect, then the orb's launcher fires its tornadoes at
// the orb. The orb itself ends by its collision rule, not here.
#include "game/spells/launching_spell.h"

namespace bw {

class TornadoSpell : public LaunchingSpell {
public:
    void onCreate() override;
    void Explode(eng::Transform* targetPosition) override;
};

}  // namespace bw
