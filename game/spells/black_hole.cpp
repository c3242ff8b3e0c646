/*
 * Gathers enemies in _caughters as they enter the trigger, pulls each of them every frame, and
 * settles with them when the hole ends. onUpdate only counts the time down and destroys the
 * object; the release, the damage and the fading visual are in onDisable, so a hole that is
 * disabled early ends the same way.
 */
#include "game/spells/black_hole.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_kinds.h"
#include "game/enemies/enemy.h"
#include "game/spells/black_hole_caughter.h"

namespace bw {

BW_REGISTER_COMPONENT(BlackHole);

void BlackHole::onStart() {
    if (eng::Object* fx = _blackHoleFX.get()) {
        // The scale has to be read before it is zeroed, as it is the size the tween grows back to.
        const glm::vec3 scale = fx->transform().localScale();
        fx->transform().setLocalScale(glm::vec3(0.f));
        eng::tween::scaleTo(*fx, scale, kGrowTime);
    }
    if (eng::Collider* collider = Collider.get())
        if (auto* sphere = collider->object().getComponent<eng::SphereCollider>()) sphere->setRadius(_radius);
}

void BlackHole::onTriggerEnter(eng::Collider& other) {
    Enemy* enemy = other.object().getComponent<Enemy>();
    if (!enemy) return;
    // An enemy already in this hole's list is left alone, so it is neither captured nor listed
    // twice. A caughter that is present but not listed here is reused instead of adding a second
    // one.
    BlackHoleCaughter* caughter = enemy->getComponent<BlackHoleCaughter>();
    if (caughter)
        for (const auto& listed : _caughters)
            if (listed.get() == caughter) return;
    enemy->Capture();
    if (!caughter) caughter = enemy->object().addComponent<BlackHoleCaughter>();
    _caughters.emplace_back(caughter);
}

void BlackHole::onUpdate() {
    if (_lifeTime > 0.f) {
        _lifeTime -= time().deltaTime();
        const glm::vec3 centre = transform().position();
        const auto caughters = _caughters;  // a pull may end an enemy and so its caughter
        for (const auto& caughter : caughters)
            if (BlackHoleCaughter* c = caughter.get()) c->Caught(centre, _intensity, _minDistanceToReset);
    } else {
        object().destroy();
    }
}

void BlackHole::onDisable() {
    if (scene().unloading()) return;  // the level is ending: nobody is left to hurt or to see the fade
    const glm::vec3 centre = transform().position();
    // The list is emptied before the loop, so a later disable finds nobody to release or hurt
    // again.
    const auto caughters = std::move(_caughters);
    _caughters.clear();
    for (const auto& caughter : caughters) {
        BlackHoleCaughter* c = caughter.get();
        if (!c) continue;  // its enemy is gone
        world().log().write("Release");
        c->Release();
        if (Enemy* enemy = c->getComponent<Enemy>())
            enemy->TryTakeExplodeDamage(static_cast<float>(Damage), centre, kReleaseForce, _radius, Cause());
    }
    if (eng::Object* fx = _blackHoleFX.get()) {
        // Detached first, so the visual outlives the hole; the shrink and the delayed destroy
        // share _destroyDelay and end together.
        fx->setParent(nullptr, true);
        eng::tween::scaleTo(*fx, 0.f, _destroyDelay);
        fx->destroy(_destroyDelay);
    }
}

void BlackHole::Move(glm::vec3) {}

}  // namespace bw
