#include "game/camera/attack_additional_effects.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/tween_kinds.h"
#include "game/camera/camera_shaking.h"
#include "game/core/game_settings.h"

namespace bw {

BW_REGISTER_COMPONENT(AttackAdditionalEffects);

void AttackAdditionalEffects::onCreate() {
    _slowMo.Capture(time());
    _delay = eng::wait::realSeconds(_slowMoDuration1);
}

void AttackAdditionalEffects::onEnable() { _playerAttacker->Attacked.add(this, &AttackAdditionalEffects::OnAttacked); }

void AttackAdditionalEffects::onDisable() {
    if (IAttackEvents* attacker = _playerAttacker.get()) attacker->Attacked.remove(this, &AttackAdditionalEffects::OnAttacked);
}

void AttackAdditionalEffects::onDestroy() {
    // The sequence that would have ended the slow motion ends with this component.
    if (!_slowed) return;
    _tween.kill();
    _slowMo.Deactivate(time());
}

void AttackAdditionalEffects::OnAttacked(PlayerAttackState attackState) {
    _cameraShaking->StartShaking(attackState);
    // The player may have turned the hit slow motion off; the shake has its own switch.
    if (!GameSettings::of(world()).isOn(settings::HitSlowMotion)) return;
    if (_enableSlowMoType1) {
        _delay = eng::wait::realSeconds(_slowMoDuration1);
        StartSlowMo(_timeScale1);
    } else if (_enableSlowMoType2) {
        _delay = eng::wait::realSeconds(_slowMoDuration2);
        if (attackState == PlayerAttackState::BaseAttack) StartSlowMo(_timeScale2);
    }
}

void AttackAdditionalEffects::StartSlowMo(float timeScale) {
    if (_slowMoStarted) {
        _waitEndingSlowMo.stop();
        _slowMo.Deactivate(time());
    }
    _slowMoStarted = true;
    _waitEndingSlowMo = startSequence(WaitEndingSlowMo(timeScale, _delay));
}

eng::Sequence AttackAdditionalEffects::WaitEndingSlowMo(float timeScale, eng::Wait delay) {
    if (_tween.isRunning()) _tween.complete();
    _slowMo.Activate(time(), timeScale);
    _slowed = true;
    eng::World& game = world();
    // Real time: the recovery must not be slowed by the very scale it raises.
    _tween = eng::tween::value(
                 game, [&game] { return game.time().timeScale(); },
                 [&game](float scale) { game.time().setTimeScale(scale); }, 1.f, static_cast<float>(delay.seconds))
                 .setEase(eng::Ease::InQuad)
                 .setRealTime()
                 .setTarget(this);
    co_await std::move(delay);
    // The recovery may still take its last step this frame; it must not overwrite the restored scale.
    _tween.kill();
    _slowMo.Deactivate(time());
    _slowed = false;
}

}  // namespace bw
