/*
 * Flies an arrow from its shot to its break. Shoot fixes the direction once, onUpdate moves the
 * arrow along it each frame, and a trigger contact with the hero or a wall ends it through Break.
 * _isBroken stops both movement and further contacts from then on.
 */
#include "game/enemies/arrow.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "game/enemies/enemy.h"
#include "game/enemies/walls.h"
#include "game/player/math_func.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(Arrow);

void Arrow::onStart() {
    // An arrow that was never shot still goes.
    object().destroy(_timeToDestroy);
}

void Arrow::Shoot(glm::vec3 target, float damage) {
    _target = {target.x, target.y + _offsetYPosition, target.z};
    _direction = MathFunc::GetNormalizedDirection(transform().position(), _target);
    transform().setRotation(eng::lookRotation(_direction, eng::kUp));
    _damage = damage;
    object().destroy(_timeToDestroy);
}

void Arrow::onUpdate() {
    if (_isBroken) return;
    // _direction is zero until Shoot, so an arrow not yet shot stays where it is.
    transform().setPosition(transform().position() + _direction * _speed * time().deltaTime());
}

void Arrow::onTriggerEnter(eng::Collider& other) {
    if (_isBroken) return;
    if (Player* hero = HeroOfCollider(other)) {
        bool isDie = false;
        hero->TryTakeDamage(_damage, transform().position(), isDie, false, DamageCause::Arrow);
        // The arrow breaks whatever came of the damage attempt.
        Break();
    } else if (WallOfCollider(other)) {
        Break();
    }
}

void Arrow::Break() {
    _isBroken = true;
    if (const eng::Object* effect = _destroyEffect.source()) {
        // The effect is not parented to the arrow, so it outlasts it.
        eng::Object* copy = scene().instantiate(*effect, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
        copy->destroy(kBreakEffectLifetime);
    }
    object().destroy();
}

}  // namespace bw
