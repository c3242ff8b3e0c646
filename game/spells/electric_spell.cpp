/*
 * Pushes nearby enemies before launching the sparks, and ends the orb last because both steps work
 * from it.
 */
#include "game/spells/electric_spell.h"

#include "engine/core/object.h"

namespace bw {

BW_REGISTER_COMPONENT(ElectricSpell);

void ElectricSpell::onStart() { BuildLauncher(); }

void ElectricSpell::Explode(eng::Transform*) {
    SpawnExplodeEffect();
    PushEnemies();
    Launch(&Orb().transform(), glm::vec3(0.f));
    DestroyOrb();
}

}  // namespace bw
