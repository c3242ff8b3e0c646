/*
 * Turns an ability's label, or a level-up or win request, into animator triggers, particle bursts
 * and switched-on equipment on the hero. The public entry points run their work through Guarded,
 * so an exception from an unset reference ends that one effect with a log line and does not reach
 * the caller. PlayEffectOf picks the steps by label and shares WinEffect and
 * StrikeWithWinParticles between cases. Effects that need time run as sequences, which carry on
 * after the guarded call has returned and so check their targets themselves.
 */
#include "game/abilities/ability_effects_selector.h"

#include <exception>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"
#include "engine/render/particle_system.h"
#include "game/abilities/ability_data.h"
#include "game/abilities/effect_buff_armor.h"
#include "game/abilities/effect_buff_vampirism.h"
#include "game/abilities/effect_shperes.h"
#include "game/core/required.h"
#include "game/cosmetics/boots.h"
#include "game/cosmetics/item_of_clothing.h"
#include "game/cosmetics/staff.h"
#include "game/cosmetics/swords_switcher.h"
#include "game/player/animator_const.h"
#include "game/player/player_mover.h"

namespace bw {

BW_REGISTER_COMPONENT(AbilityEffectsSelector);

// Steps finished before the throw are not rolled back, so an effect may show in part. Only
// exceptions derived from std::exception stop here; anything else passes through. The logged
// message names no field; CheckContent is what reports which reference is unset.
template <class F>
void AbilityEffectsSelector::Guarded(F&& effect) {
    try {
        effect();
    } catch (const std::exception&) {
        world().log().write(kNotSetMessage);
    }
}

void AbilityEffectsSelector::PlayAbilityEffects(AbilityData* data) {
    if (!data) return;
    const AbilityLabel label = data->GetAbilityLabel();
    Guarded([&] { PlayEffectOf(label); });
}

void AbilityEffectsSelector::PlayLevelUppEffects() {
    Guarded([&] { Required(*this, _levelUppParticle, "_levelUppParticle").play(); });
}

void AbilityEffectsSelector::PlayWinEffect() {
    Guarded([&] { WinEffect(); });
}

// The unguarded body behind PlayWinEffect. PlayEffectOf calls it directly, since it already runs
// inside the Guarded of PlayAbilityEffects.
void AbilityEffectsSelector::WinEffect() {
    Required(*this, _playerAnimator, "_playerAnimator").setTrigger(AnimatorConst::AbilityDefault);
    Required(*this, _winParticles, "_winParticles").play();
}

void AbilityEffectsSelector::StrikeWithWinParticles() {
    eng::Animator& animator = Required(*this, _playerAnimator, "_playerAnimator");
    // The number goes in before the trigger, so it is already set when the trigger starts the
    // attack animation.
    animator.setInt(AnimatorConst::AttackNumber, kStrikeNumber);
    animator.setTrigger(AnimatorConst::Attack);
    Required(*this, _winParticles, "_winParticles").play();
}

// The order of steps decides what is left when a reference is unset. For CriticalAttack, without
// _criticalDamageParticle neither the burst nor the strike shows; without _winParticles both show
// and only the win particles are lost.
void AbilityEffectsSelector::PlayEffectOf(AbilityLabel label) {
    switch (label) {
        case AbilityLabel::CriticalAttack:
            Required(*this, _criticalDamageParticle, "_criticalDamageParticle").play();
            StrikeWithWinParticles();
            break;
        case AbilityLabel::SpeedBoost:
            // An enabled boot is left alone: enabling it again replays nothing.
            for (const eng::Ref<Boots>& boots : _bootsEffects) boots->setEnabled(true);
            break;
        case AbilityLabel::HealthBoost: Required(*this, _healthBoostParticle, "_healthBoostParticle").play(); break;
        case AbilityLabel::DamageBoost:
            Required(*this, _swordsSwitcher, "_swordsSwitcher").Switch();
            // The mover and the target are both resolved before the turn begins; if either is
            // unset, the swords have already switched but the hero does not turn.
            Required(*this, _playerMover, "_playerMover")
                .RotateToTarget(Required(*this, _rotationTarget, "_rotationTarget").transform());
            break;
        case AbilityLabel::ResistBoost:
            // Here the effect's whole object is activated, not just the component enabled. Nothing
            // in this class deactivates it again, so it outlasts the one-off burst below.
            Required(*this, _effectBuffArmor, "_effectBuffArmor").object().setActive(true);
            Required(*this, _armorClothing, "_armorClothing").Enable();
            Required(*this, _shieldBuffParticle, "_shieldBuffParticle").play();
            break;
        case AbilityLabel::Regeneration:
            Required(*this, _regenerationClothing, "_regenerationClothing").Enable();
            Required(*this, _regenerationParticle, "_regenerationParticle").play();
            break;
        case AbilityLabel::Vampirism:
            Required(*this, _effectBuffVampirism, "_effectBuffVampirism").object().setActive(true);
            Required(*this, _vampirismClothing, "_vampirismClothing").Enable();
            Required(*this, _vampirismParticle, "_vampirismParticle").play();
            break;
        case AbilityLabel::AreaAttack: {
            Required(*this, _playerAnimator, "_playerAnimator").setTrigger(AnimatorConst::AbilityAreaAttack);
            // Resolved before the sequence starts, so an unset burst is still caught and logged by
            // Guarded. By then the animation has been triggered and plays without it.
            eng::Ref<eng::ParticleSystem> burst = &Required(*this, _areaAttackParticle, "_areaAttackParticle");
            startSequence(PlayParticleDelayed(burst, kAreaAttackDelay));
            break;
        }
        case AbilityLabel::SpinAttack: WinEffect(); break;
        case AbilityLabel::SplashAttack: StrikeWithWinParticles(); break;
        case AbilityLabel::FireBall: Required(*this, _staffEffect, "_staffEffect").setEnabled(true); break;
        case AbilityLabel::SpellsExpander:
        case AbilityLabel::Duplicator:
            // Both labels share this show. Required runs here, inside Guarded, because a failure
            // later in the sequence would be outside its try block.
            startSequence(FlickerSpheres(&Required(*this, _effectShperes, "_effectShperes")));
            break;
        case AbilityLabel::SpikeArmor:
            Required(*this, _spikeArmorParticle, "_spikeArmorParticle").play();
            Required(*this, _playerAnimator, "_playerAnimator").setTrigger(AnimatorConst::AbilityDefault);
            break;
        case AbilityLabel::Ashsword: {
            eng::ParticleSystem& glow = Required(*this, _fireSwordParticle, "_fireSwordParticle");
            // The glow may sit on an inactive object, so the object is activated before play(). It
            // stays active afterwards, as nothing in this class turns it off.
            glow.object().setActive(true);
            glow.play();
            break;
        }
        case AbilityLabel::Zipsword: {
            eng::ParticleSystem& glow = Required(*this, _electroSwordParticle, "_electroSwordParticle");
            glow.object().setActive(true);
            glow.play();
            break;
        }
        // Each of the sixteen labels has its own case above, so this serves a label added later
        // without one, or a value outside the enum: the hero still gets the win effect.
        default: WinEffect(); break;
    }
}

// The Ref is taken by value, so the sequence keeps its own copy across the wait. The particle
// system may be destroyed during the delay, hence the test before play(). The wait counts real
// seconds, so a changed time scale does not shift the burst.
eng::Sequence AbilityEffectsSelector::PlayParticleDelayed(eng::Ref<eng::ParticleSystem> particles, float realSeconds) {
    co_await eng::wait::realSeconds(realSeconds);
    if (eng::ParticleSystem* burst = particles.get()) burst->play();
}

// Eight rounds of 0.05 s on and 0.05 s off take about 0.8 s and leave the spheres disabled. The
// reference is tested again after each wait, because the object may go while the sequence sleeps;
// the show then simply ends.
eng::Sequence AbilityEffectsSelector::FlickerSpheres(eng::Ref<EffectShperes> spheres) {
    for (int i = 0; i < kFlickerCount && spheres; ++i) {
        spheres->setEnabled(true);
        co_await eng::wait::seconds(kFlickerInterval);
        if (!spheres) break;
        spheres->setEnabled(false);
        co_await eng::wait::seconds(kFlickerInterval);
    }
}

// Unset references are warnings, not errors, because at run time they cost only a visual. A new
// reference field needs a line here as well as in declareFields, or its absence shows up only as
// the general log message.
void AbilityEffectsSelector::CheckContent(eng::ContentCheck& check) const {
    auto need = [&check](bool set, const char* field) {
        if (!set) check.warning(std::string(field) + " is not set: its effect will not show");
    };
    need(bool(_playerAnimator), "_playerAnimator");
    need(bool(_winParticles), "_winParticles");
    need(bool(_levelUppParticle), "_levelUppParticle");
    need(bool(_rotationTarget), "_rotationTarget");
    need(bool(_playerMover), "_playerMover");
    need(bool(_effectBuffArmor), "_effectBuffArmor");
    need(bool(_armorClothing), "_armorClothing");
    need(bool(_shieldBuffParticle), "_shieldBuffParticle");
    need(bool(_effectBuffVampirism), "_effectBuffVampirism");
    need(bool(_vampirismParticle), "_vampirismParticle");
    need(bool(_vampirismClothing), "_vampirismClothing");
    need(bool(_healthBoostParticle), "_healthBoostParticle");
    need(bool(_regenerationClothing), "_regenerationClothing");
    need(bool(_regenerationParticle), "_regenerationParticle");
    need(bool(_criticalDamageParticle), "_criticalDamageParticle");
    need(bool(_swordsSwitcher), "_swordsSwitcher");
    need(bool(_spikeArmorParticle), "_spikeArmorParticle");
    need(bool(_areaAttackParticle), "_areaAttackParticle");
    need(bool(_effectShperes), "_effectShperes");
    need(bool(_staffEffect), "_staffEffect");
    // An empty list gets one warning; in a filled list each unset entry is named by index, so two
    // boots with the second unset give "_bootsEffects[1] is not set".
    need(!_bootsEffects.empty(), "_bootsEffects");
    for (size_t i = 0; i < _bootsEffects.size(); ++i)
        if (!_bootsEffects[i]) check.warning("_bootsEffects[" + std::to_string(i) + "] is not set");
    need(bool(_electroSwordParticle), "_electroSwordParticle");
    need(bool(_fireSwordParticle), "_fireSwordParticle");
}

}  // namespace bw
