#pragma once
// The detonation of a spell orb, the base of its six kinds. The helpers are the steps the kinds
// share: the explosion effect, the enemies inside ExplodeRadius, the push, firing the orb's
// launcher and the end of the orb.
//
// Enemies are found with one sphere query on the layers of _targetMask (bit i is layer i, -1 is
// every layer; solid colliders only); a collider whose object has no Enemy is skipped.
//
// Each effect copy ends by itself kExplodeEffectLifetime seconds of game time after it was made.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"
#include "game/spells/iexplodable.h"
#include "game/spells/spell.h"
#include "game/spells/spell_projectile_data.h"

namespace eng {
class Object;
}

namespace bw {

class Enemy;

class ActiveSpell : public eng::Component, public IExplodable {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("ExplodeEffect", &ActiveSpell::ExplodeEffect);
        f.field("ExplodeRadius", &ActiveSpell::ExplodeRadius);
        f.field("ExplodeForce", &ActiveSpell::ExplodeForce);
        f.field("ExplodeDamage", &ActiveSpell::ExplodeDamage);
        f.field("_targetMask", &ActiveSpell::_targetMask);
    }

    static constexpr float kExplodeEffectLifetime = 4.f;  // seconds

    void Explode(eng::Transform* targetPosition) override = 0;

    eng::TemplateRef ExplodeEffect;  // may be absent: the orb then detonates without one
    float ExplodeRadius = 3.f;       // units
    float ExplodeForce = 300.f;      // newtons at the centre, falling to 0 at the radius
    float ExplodeDamage = 20.f;

protected:
    // The orb this detonation belongs to: the object of the SpellCaster at or above it, else its own.
    eng::Object& Orb() const;
    glm::vec3 OrbPosition() const;
    // A copy of ExplodeEffect at the orb with the template's own rotation; nothing without one.
    void SpawnExplodeEffect();
    // One entry per solid collider inside ExplodeRadius on the target layers whose object has an
    // Enemy (an enemy with two colliders is listed twice).
    std::vector<eng::Ref<Enemy>> EnemyCollidersInRadius() const;
    // An explosion force of ExplodeForce over ExplodeRadius from the orb on each such enemy's body,
    // once per enemy; kinematic bodies do not move.
    void PushEnemies();
    // Builds the kind's launcher from its _abilityData; missing data is a null-reference error.
    void BuildAbility(std::unique_ptr<Spell>& ability, const eng::AssetRef<SpellProjectileData>& data) const;
    // Fires the launcher from the orb's position at no target enemy, with the launcher's own
    // IsNonTarget and FollowPlayer. An orb detonated before its first frame builds it first.
    void FireSpell(std::unique_ptr<Spell>& ability, const eng::AssetRef<SpellProjectileData>& data,
                   eng::Transform* parent, glm::vec3 targetPosition);
    void DestroyOrb();

private:
    int _targetMask = -1;
};

}  // namespace bw
