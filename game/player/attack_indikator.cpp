/*
 * Each frame, compares the stored distance with the rage threshold, then styles, turns and places
 * the mark for the current target.
 */
#include "game/player/attack_indikator.h"

#include <glm/vec3.hpp>

#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(AttackIndikator);

void AttackIndikator::onCreate() {
    if (const eng::Billboard* sprite = _spriteRenderer.get()) _startColor = sprite->colour();
}

void AttackIndikator::SetRageAttackDistance(float minRageAttackDistance) {
    // Until this is set the threshold is 0, so a distance of 0 or more counts as rage.
    _minRageAttackDistance = minRageAttackDistance;
}

void AttackIndikator::onUpdate() {
    const Enemy* enemy = Target();
    if (!enemy) return;
    eng::Billboard* sprite = _spriteRenderer.get();
    // Equality counts as rage: with a threshold of 2, 2.0 is rage and 1.9 is not.
    const bool isRage = !(Distance() < _minRageAttackDistance);
    transform().setLocalScale(glm::vec3(isRage ? kRageScale : 1.f));
    if (sprite) sprite->setColour(isRage ? _rageColor : _startColor);

    const glm::vec3 own = transform().position();
    const glm::vec3 target = enemy->transform().position();
    const glm::vec3 direction(target.x - own.x, 0.f, target.z - own.z);
    // Directly above or below the enemy there is no horizontal heading, so the last rotation
    // stays.
    if (direction != glm::vec3(0.f)) transform().setRotation(eng::lookRotation(direction, transform().up()));

    // A mark on this very object would drag the indicator onto the enemy and lose its heading.
    if (sprite && &sprite->object() != &object())
        sprite->transform().setPosition({target.x, target.y + kMarkLift, target.z});
}

}  // namespace bw
