#pragma once
// Detonates into an ice blast: no effect of its own; the orb's launcher fires from the
// orb with the hero as the projectiles' parent, aimed at where the target stands now, and the
// orb ends. The hero is the Player above the orb, looked up before its first frame.
#include "engine/core/ref.h"
#include "game/spells/launching_spell.h"

namespace bw {

class Player;

class IceBlastSpell : public LaunchingSpell {
public:
    void onStart() override;
    void Explode(eng::Transform* targetPosition) override;

private:
    eng::Ref<Player> _parentTransform;
};

}  // namespace bw
