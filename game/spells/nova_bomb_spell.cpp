/*
 * Builds the launcher at start and, on detonation, fires it from the orb before the orb ends.
 */
#include "game/spells/nova_bomb_spell.h"

#include "engine/core/object.h"

namespace bw {

BW_REGISTER_COMPONENT(NovaBombSpell);

void NovaBombSpell::onStart() { BuildLauncher(); }

void NovaBombSpell::Explode(eng::Transform*) {
    SpawnExplodeEffect();
    PushEnemies();
    Launch(&Orb().transform(), glm::vec3(0.f));
    DestroyOrb();
}

}  // namespace bw
