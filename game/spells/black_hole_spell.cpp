/*
 * Launches before ending the orb, because the launch is handed the orb's transform; the launcher
 * is prepared at start.
 */
#include "game/spells/black_hole_spell.h"

#include "engine/core/object.h"

namespace bw {

BW_REGISTER_COMPONENT(BlackHoleSpell);

void BlackHoleSpell::onStart() { BuildLauncher(); }

void BlackHoleSpell::Explode(eng::Transform*) {
    SpawnExplodeEffect();
    Launch(&Orb().transform(), glm::vec3(0.f));
    DestroyOrb();
}

}  // namespace bw
