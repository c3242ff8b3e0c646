#pragma once
// A launcher: fires the projectiles of one SpellProjectileData and keeps its cooldown on scaled
// game time. A plain object owned by whoever made it (a detonating orb, an ability); the values
// are copied from the asset once, so later edits of the asset do not reach an existing launcher.
#include <string>

#include <glm/vec3.hpp>

#include "engine/reflect/asset.h"
#include "game/core/damage_cause.h"
#include "game/spells/spell_projectile_data.h"

namespace eng {
class Transform;
class World;
}  // namespace eng

namespace bw {

class Enemy;

class Spell {
public:
    // The World gives the game clock and the scene the projectiles are made in; it outlives
    // every owner of a launcher. A missing asset is a null-reference error. Every projectile it
    // fires deals its blows as `cause`: Spell for the orbs' launchers, Ability for the abilities'.
    Spell(eng::World& world, eng::AssetRef<SpellProjectileData> data, DamageCause cause = DamageCause::Spell);

    // True once the cooldown has passed since the last use (the clock starts at 0, so the first
    // use waits until the game clock has passed the cooldown).
    bool CanUse() const;

    // Fires CountProjectilies copies of the asset's template at `position`, unrotated. Each gets
    // parent, speed, damage and the launcher's cause before its first frame; unless isNonTarget
    // it is then given SetTarget(target) and SetTargetPosition(targetPosition); with needParent
    // it becomes a child of parent. Does not check CanUse. A missing template, or one without a Projectile on its
    // root, is a null-reference error raised before anything is made.
    void Use(eng::Transform* parent, glm::vec3 position, Enemy* target, bool isNonTarget, bool needParent,
             glm::vec3 targetPosition);

    int Level() const { return _level; }
    const std::string& Label() const { return _label; }
    bool IsNonTarget() const { return _isNonTarget; }
    int ProjectileDamage() const { return _projectileDamage; }
    float ProjectileSpeed() const { return _projectileSpeed; }
    int CountProjectilies() const { return _countProjectilies; }
    bool FollowPlayer() const { return _followPlayer; }
    DamageCause Cause() const { return _cause; }

private:
    eng::World& _world;
    eng::AssetRef<SpellProjectileData> _data;
    float _cooldown = 0.f;      // seconds
    float _lastFireTime = 0.f;  // seconds of scaled game time
    int _level = 1;
    std::string _label;
    bool _isNonTarget = false;
    int _projectileDamage = 0;
    float _projectileSpeed = 0.f;
    int _countProjectilies = 0;
    bool _followPlayer = false;
    DamageCause _cause = DamageCause::Spell;
};

}  // namespace bw
