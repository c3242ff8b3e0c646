#pragma once
// The one-off show of a picked ability on the hero, while the camera faces him: an animation, a
// burst, a piece of equipment that grows on, a glowing sword or a ring of objects around him,
// chosen by the ability's label. It also plays the level-up burst before each offer and the win
// effect at the end of the level.
//
// A visual effect never stops the game: a step that fails (a reference not set in the scene)
// skips the rest of that effect and logs "Ability effect is not set".
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "game/abilities/ability_label.h"

namespace eng {
class Animator;
class ContentCheck;
class ParticleSystem;
}  // namespace eng

namespace bw {

class AbilityData;
class Boots;
class EffectBuffArmor;
class EffectBuffVampirism;
class EffectShperes;
class ItemOfClothing;
class PlayerMover;
class Staff;
class SwordsSwitcher;

class AbilityEffectsSelector : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_playerAnimator", &AbilityEffectsSelector::_playerAnimator);
        f.field("_winParticles", &AbilityEffectsSelector::_winParticles);
        f.field("_levelUppParticle", &AbilityEffectsSelector::_levelUppParticle);
        f.field("_rotationTarget", &AbilityEffectsSelector::_rotationTarget);
        f.field("_playerMover", &AbilityEffectsSelector::_playerMover);
        f.field("_effectBuffArmor", &AbilityEffectsSelector::_effectBuffArmor);
        f.field("_armorClothing", &AbilityEffectsSelector::_armorClothing);
        f.field("_shieldBuffParticle", &AbilityEffectsSelector::_shieldBuffParticle);
        f.field("_effectBuffVampirism", &AbilityEffectsSelector::_effectBuffVampirism);
        f.field("_vampirismParticle", &AbilityEffectsSelector::_vampirismParticle);
        f.field("_vampirismClothing", &AbilityEffectsSelector::_vampirismClothing);
        f.field("_healthBoostParticle", &AbilityEffectsSelector::_healthBoostParticle);
        f.field("_regenerationClothing", &AbilityEffectsSelector::_regenerationClothing);
        f.field("_regenerationParticle", &AbilityEffectsSelector::_regenerationParticle);
        f.field("_criticalDamageParticle", &AbilityEffectsSelector::_criticalDamageParticle);
        f.field("_swordsSwitcher", &AbilityEffectsSelector::_swordsSwitcher);
        f.field("_spikeArmorParticle", &AbilityEffectsSelector::_spikeArmorParticle);
        f.field("_areaAttackParticle", &AbilityEffectsSelector::_areaAttackParticle);
        f.field("_effectShperes", &AbilityEffectsSelector::_effectShperes);
        f.field("_staffEffect", &AbilityEffectsSelector::_staffEffect);
        f.field("_bootsEffects", &AbilityEffectsSelector::_bootsEffects);
        f.field("_electroSwordParticle", &AbilityEffectsSelector::_electroSwordParticle);
        f.field("_fireSwordParticle", &AbilityEffectsSelector::_fireSwordParticle);
        f.operation("PlayLevelUppEffects", &AbilityEffectsSelector::PlayLevelUppEffects);
        f.operation("PlayWinEffect", &AbilityEffectsSelector::PlayWinEffect);
        f.check(&AbilityEffectsSelector::CheckContent);
    }

    static constexpr const char* kNotSetMessage = "Ability effect is not set";
    static constexpr int kStrikeNumber = 3;              // the strike clip the attack abilities show
    static constexpr float kAreaAttackDelay = 0.3f;      // real seconds from the animation to the burst
    static constexpr int kFlickerCount = 8;              // enablings of the spheres' show
    static constexpr float kFlickerInterval = 0.05f;     // seconds on, then off

    // The effect of the picked ability, right after the pick; nothing when none was picked.
    void PlayAbilityEffects(AbilityData* data);
    void PlayLevelUppEffects();
    // The hero's "AbilityDefault" animation and the win particles.
    void PlayWinEffect();

    void CheckContent(eng::ContentCheck& check) const;

private:
    void PlayEffectOf(AbilityLabel label);
    void WinEffect();
    void StrikeWithWinParticles();
    eng::Sequence PlayParticleDelayed(eng::Ref<eng::ParticleSystem> particles, float realSeconds);
    eng::Sequence FlickerSpheres(eng::Ref<EffectShperes> spheres);
    // Runs `effect`; a failure is logged as kNotSetMessage and goes no further.
    template <class F>
    void Guarded(F&& effect);

    eng::Ref<eng::Animator> _playerAnimator;
    eng::Ref<eng::ParticleSystem> _winParticles;
    eng::Ref<eng::ParticleSystem> _levelUppParticle;
    eng::Ref<eng::Object> _rotationTarget;
    eng::Ref<PlayerMover> _playerMover;
    eng::Ref<EffectBuffArmor> _effectBuffArmor;
    eng::Ref<ItemOfClothing> _armorClothing;
    eng::Ref<eng::ParticleSystem> _shieldBuffParticle;
    eng::Ref<EffectBuffVampirism> _effectBuffVampirism;
    eng::Ref<eng::ParticleSystem> _vampirismParticle;
    eng::Ref<ItemOfClothing> _vampirismClothing;
    eng::Ref<eng::ParticleSystem> _healthBoostParticle;
    eng::Ref<ItemOfClothing> _regenerationClothing;
    eng::Ref<eng::ParticleSystem> _regenerationParticle;
    eng::Ref<eng::ParticleSystem> _criticalDamageParticle;
    eng::Ref<SwordsSwitcher> _swordsSwitcher;
    eng::Ref<eng::ParticleSystem> _spikeArmorParticle;
    eng::Ref<eng::ParticleSystem> _areaAttackParticle;
    eng::Ref<EffectShperes> _effectShperes;
    eng::Ref<Staff> _staffEffect;
    std::vector<eng::Ref<Boots>> _bootsEffects;
    eng::Ref<eng::ParticleSystem> _electroSwordParticle;
    eng::Ref<eng::ParticleSystem> _fireSwordParticle;
};

}  // namespace bw
