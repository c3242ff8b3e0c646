/*
 * Turns projectile data into launched projectiles. The constructor reads the settings once, CanUse
 * compares the cooldown with the last shot, and Use copies the template, sets up each copy and
 * records the time. Use does not check the cooldown itself, so callers must ask CanUse first where
 * it matters.
 */
#include "game/spells/spell.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/audio/play_sound.h"
#include "game/audio/sound_names.h"
#include "game/spells/projectile.h"

namespace bw {

namespace {

const SpellProjectileData& RequireData(const eng::AssetRef<SpellProjectileData>& data) {
    if (!data) throw eng::NullReferenceError("null reference: a Spell needs a SpellProjectileData");
    return *data;
}

}  // namespace

// Initialisers run in the order the class declares its members, so _data must stay declared first
// and _cooldown next: RequireData has to reject missing data before the other members dereference
// it.
Spell::Spell(eng::World& world, eng::AssetRef<SpellProjectileData> data, DamageCause cause)
    : _world(world),
      _data(std::move(data)),
      _cooldown(RequireData(_data).Cooldown()),
      _label(_data->Label()),
      _isNonTarget(_data->IsNonTarget()),
      _projectileDamage(_data->ProjectileDamage()),
      _projectileSpeed(_data->ProjectileSpeed()),
      _countProjectilies(_data->CountProjectilies()),
      _cause(cause) {}

bool Spell::CanUse() const {
    // A cooldown of 2 after a shot at time 10 allows the next from 12 on, 12 included.
    return static_cast<double>(_cooldown) <= _world.time().time() - static_cast<double>(_lastFireTime);
}

void Spell::Use(eng::Transform* parent, glm::vec3 position, Enemy* target, bool isNonTarget, bool needParent,
                glm::vec3 targetPosition) {
    if (_countProjectilies <= 0) return;
    const eng::Object* source = _data->ProjectailTemplate().source();
    if (!source)
        throw eng::NullReferenceError("null reference: spell data \"" + _data->assetPath() +
                                      "\": _projectaileTemplate is not set");
    // Checked on the template before anything is copied, so a failure leaves no stray object and
    // the loop can use the component without a test.
    if (!source->getComponent<Projectile>())
        throw eng::NullReferenceError("null reference: spell data \"" + _data->assetPath() +
                                      "\": _projectaileTemplate has no Projectile on its root");
    eng::Scene* scene = parent ? parent->object().scene() : _world.activeScene();
    if (!scene) throw eng::NullReferenceError("null reference: a Spell was used with no scene running");

    for (int i = 0; i < _countProjectilies; ++i) {
        eng::Object* copy = scene->instantiate(*source, position, glm::quat(1.f, 0.f, 0.f, 0.f));
        Projectile* projectile = copy->getComponent<Projectile>();
        projectile->Init(parent, _projectileSpeed, _projectileDamage);
        projectile->SetCause(_cause);
        // The argument decides here, not the _isNonTarget read from the data. All setup happens
        // right after the copy is made, because a projectile's onStart may already need it, as
        // IceBlast's does.
        if (!isNonTarget) {
            projectile->SetTarget(target);
            projectile->SetTargetPosition(targetPosition);
        }
        if (needParent && parent) copy->setParent(&parent->object(), true);
        _lastFireTime = static_cast<float>(_world.time().time());
    }
    if (_cause == DamageCause::Ability) PlaySoundAt(_world, sounds::AbilityFire, position);
}

}  // namespace bw
