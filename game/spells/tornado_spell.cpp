#include "game/spells/tornado_spell.h"

#include "engine/core/object.h"

namespace bw {

BW_REGISTER_COMPONENT(TornadoSpell);

void TornadoSpell::onCreate() { BuildAbility(_ability, _abilityData); }

void TornadoSpell::Explode(eng::Transform*) {
    SpawnExplodeEffect();
    FireSpell(_ability, _abilityData, &Orb().transform(), glm::vec3(0.f));
}

}  // namespace bw
