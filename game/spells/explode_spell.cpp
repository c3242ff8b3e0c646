/*
 * Detonates the orb: plays the effect, damages the distinct enemies around the orb's position, and
 * ends the orb last.
 */
#include "game/spells/explode_spell.h"

#include <algorithm>
#include <vector>

#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(ExplodeSpell);

void ExplodeSpell::Explode(eng::Transform*) {
    SpawnExplodeEffect();
    const glm::vec3 centre = OrbPosition();
    std::vector<Enemy*> hit;
    for (const eng::Ref<Enemy>& enemy : EnemyCollidersInRadius()) {
        Enemy* e = enemy.get();
        // An enemy with two colliders inside is listed twice, so hit drops the repeat.
        if (!e || std::find(hit.begin(), hit.end(), e) != hit.end()) continue;
        hit.push_back(e);
        e->TryTakeExplodeDamage(ExplodeDamage, centre, ExplodeForce, ExplodeRadius, DamageCause::Spell);
    }
    DestroyOrb();
}

}  // namespace bw
