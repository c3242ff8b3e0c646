#pragma once
// Plays the hero's strike animations, arms and disarms the sword at the moments the animations
// mark (ActivateSword, EndHit), runs the sword trail, and reports each strike's end and each
// enemy struck.
#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "engine/render/particle_system.h"
#include "game/player/player_sword.h"

namespace bw {

class PlayerSwordHitter : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_sword", &PlayerSwordHitter::_sword);
        f.field("_animator", &PlayerSwordHitter::_animator);
        f.field("_trail", &PlayerSwordHitter::_trail);
        f.field("_fireTrail", &PlayerSwordHitter::_fireTrail);
        f.field("_electroTrail", &PlayerSwordHitter::_electroTrail);
        f.operation("StartRageAttack", &PlayerSwordHitter::StartRageAttack);
        f.operation("StopAutoAttack", &PlayerSwordHitter::StopAutoAttack);
        f.operation("ActivateSword", &PlayerSwordHitter::ActivateSword);
        f.operation("EndHit", &PlayerSwordHitter::EndHit);
        f.operation("HitTarget", &PlayerSwordHitter::HitTarget);
        f.operation("ActivateFireTrail", &PlayerSwordHitter::ActivateFireTrail);
        f.operation("ActivateElectroTrail", &PlayerSwordHitter::ActivateElectroTrail);
        f.operation("ActivateAreaAttack", &PlayerSwordHitter::ActivateAreaAttack);
    }

    void onEnable() override;
    void onDisable() override;

    // A base strike (animation 1 to 5), never the same number twice in a row.
    void StartBaseAttack(float damage, bool isCriticalDamage);
    // An automatic strike (animation 6 to 8), never the same number twice in a row.
    void StartAutoAttack(float damage, bool isCriticalDamage);
    // The take-off of a jump strike.
    void StartMoveToRageAttack(float damage, bool isCriticalDamage);
    // The landing of a jump strike: arms the area strike when the ability is on.
    void StartRageAttack();
    // Cuts the strike animation short and ends the strike at once.
    void StopAutoAttack();
    // Animation event: the blade starts to hurt.
    void ActivateSword();
    // Animation event: the strike is over.
    void EndHit();
    void HitTarget() {}
    void ActivateFireTrail();
    void ActivateElectroTrail();
    void ActivateAreaAttack();

    eng::Ref<bw::PlayerSword> PlayerSword() const { return _sword; }

    // The strike in progress is over.
    eng::Event<> HitEnded;
    // The sword struck an enemy.
    eng::Event<> TargetHited;

private:
    void Attack(std::int32_t attackNumber, float damage);
    std::int32_t GetRandomAttackNumder(std::int32_t minAttackNumber, std::int32_t maxAttackNumber,
                                       std::int32_t lastAttackNumber);
    void OnEnemyHited();

    eng::Ref<bw::PlayerSword> _sword;
    eng::Ref<eng::Animator> _animator;
    eng::Ref<eng::ParticleSystem> _trail;
    eng::Ref<eng::ParticleSystem> _fireTrail;
    eng::Ref<eng::ParticleSystem> _electroTrail;
    std::int32_t _lastForceAttackNumber = 0;
    std::int32_t _lastAutoAttackNumber = 0;
    std::int32_t _attacksCount = 0;
    float _damage = 0.f;
    bool _isAreaAttack = false;
};

}  // namespace bw
