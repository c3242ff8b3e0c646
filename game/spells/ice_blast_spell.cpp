#include "game/spells/ice_blast_spell.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/core/required.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(IceBlastSpell);

void IceBlastSpell::onStart() {
    _parentTransform = getComponentInParent<Player>();
    BuildLauncher();
}

void IceBlastSpell::Explode(eng::Transform* targetPosition) {
    Player& hero = Required(*this, _parentTransform, "_parentTransform (the Player above the orb)");
    // Thrown at nothing, or at a target that is gone: the blast aims where the orb is.
    const glm::vec3 aim = targetPosition ? targetPosition->position() : OrbPosition();
    Launch(&hero.transform(), aim);
    DestroyOrb();
}

}  // namespace bw
