#include "game/enemies/enemy_sword_hitter.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/core/required.h"
#include "game/enemies/enemy.h"
#include "game/player/animator_const.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(EnemySwordHitter);

void EnemySwordHitter::SetDamage(float damage) { _damage = damage; }

void EnemySwordHitter::BaseAttack() {
    eng::Animator& animator = Required(*this, _animator, "_animator");
    animator.setInt(AnimatorConst::AttackNumber, _attackNumber);
    animator.setTrigger(AnimatorConst::Attack);
    SwingStarted.raise();
}

void EnemySwordHitter::HitTarget() {
    BlowDealt.raise();
    const glm::vec3 centre = Required(*this, _attackCentre, "_attackCentre").transform().position();
    auto* physics = world().module<eng::PhysicsWorld>();
    if (!physics) return;
    // Every enemy's senses around the hero fill the sphere, and none of them is the hero: leaving
    // their layer out keeps a blow's cost from growing with the crowd.
    eng::LayerMask mask = eng::kAllLayers;
    if (const int senses = physics->layerByName("EnemySense"); senses >= 0) mask &= ~eng::layerBit(senses);
    for (eng::Collider* collider : physics->overlapSphere(centre, _swordAttackRadius, mask, true)) {
        Player* hero = HeroOfCollider(*collider);
        if (!hero) continue;
        // One blow hits once, however many of the hero's colliders the sphere holds.
        bool isDie = false;
        hero->TryTakeDamage(_damage, centre, isDie, false, DamageCause::EnemySword);
        TargetHited.raise();
        return;
    }
}

void EnemySwordHitter::EndHit() { HitEnded.raise(); }

void EnemySwordHitter::ActivateSword() {}

}  // namespace bw
