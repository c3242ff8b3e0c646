/*
 * Builds its launcher at creation, then bursts at the orb, ignoring the target passed in.
 */
#include "game/spells/tornado_spell.h"

#include "engine/core/object.h"

namespace bw {

BW_REGISTER_COMPONENT(TornadoSpell);

void TornadoSpell::onCreate() { BuildLauncher(); }

void TornadoSpell::Explode(eng::Transform*) {
    SpawnExplodeEffect();
    Launch(&Orb().transform(), glm::vec3(0.f));
}

}  // namespace bw
