/*
 * Carries out the shared steps of a detonation, all placed at the orb rather than at this
 * component. Orb() decides which object that is; the effect, the enemy query, the push, the shot
 * and the final destroy go through it. The launcher belongs to the caller and is passed by
 * reference, so BuildAbility and FireSpell fill the caller's own pointer.
 */
#include "game/spells/active_spell.h"

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy.h"
#include "game/spells/spell_caster.h"

namespace bw {

BW_REGISTER_COMPONENT(ActiveSpell);

eng::Object& ActiveSpell::Orb() const {
    if (SpellCaster* caster = getComponentInParent<SpellCaster>()) return caster->object();
    return object();
}

glm::vec3 ActiveSpell::OrbPosition() const { return Orb().transform().position(); }

void ActiveSpell::SpawnExplodeEffect() {
    const eng::Object* source = ExplodeEffect.source();
    if (!source) return;
    eng::Object* effect = scene().instantiate(*source, OrbPosition(), source->transform().localRotation());
    // The delayed destroy is set on the copy itself, so its lifetime does not hang on the orb,
    // which may end right after this.
    effect->destroy(kExplodeEffectLifetime);
}

std::vector<eng::Ref<Enemy>> ActiveSpell::EnemyCollidersInRadius() const {
    eng::PhysicsWorld* physics = world().module<eng::PhysicsWorld>();
    if (!physics) throw eng::NullReferenceError("null reference: " + typeName() + " needs the physics module");
    std::vector<eng::Ref<Enemy>> enemies;
    // A mask of -1 has every bit set, which is how it selects every layer.
    const auto mask = static_cast<eng::LayerMask>(_targetMask);
    for (eng::Collider* collider : physics->overlapSphere(OrbPosition(), ExplodeRadius, mask))
        if (Enemy* enemy = collider->object().getComponent<Enemy>()) enemies.emplace_back(enemy);
    return enemies;
}

void ActiveSpell::PushEnemies() {
    const glm::vec3 centre = OrbPosition();
    // One push per enemy: a body with two colliders in reach is not thrown twice as hard.
    std::vector<eng::Ref<Enemy>> enemies;
    for (const eng::Ref<Enemy>& enemy : EnemyCollidersInRadius()) ListOnce(enemies, enemy.get());
    for (const eng::Ref<Enemy>& enemy : enemies)
        if (Enemy* e = enemy.get())
            if (eng::Rigidbody* body = e->GetRigidbody()) body->addExplosionForce(ExplodeForce, centre, ExplodeRadius);
}

// The check comes before the assignment, so when the data is missing ability keeps its old value
// and the error names the object to look at.
void ActiveSpell::BuildAbility(std::unique_ptr<Spell>& ability, const eng::AssetRef<SpellProjectileData>& data) const {
    if (!data)
        throw eng::NullReferenceError("null reference: " + typeName() + " on \"" + object().path() +
                                      "\": _abilityData is not set");
    ability = std::make_unique<Spell>(world(), data);
}

void ActiveSpell::FireSpell(std::unique_ptr<Spell>& ability, const eng::AssetRef<SpellProjectileData>& data,
                            eng::Transform* parent, glm::vec3 targetPosition) {
    // A launcher that already exists is reused and data is then ignored. It must exist before the
    // next line, which reads its flags.
    if (!ability) BuildAbility(ability, data);
    ability->Use(parent, OrbPosition(), nullptr, ability->IsNonTarget(), ability->FollowPlayer(), targetPosition);
}

void ActiveSpell::DestroyOrb() { Orb().destroy(); }

}  // namespace bw
