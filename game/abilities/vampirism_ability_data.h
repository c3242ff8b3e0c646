#pragma once
// Vampirism: every blade hit of the hero heals him by _vampirismPercent of his base damage (his
// damage stat, whatever the strike dealt), once per enemy the blade touches. Area strikes heal
// nothing.
#include "engine/core/ref.h"
#include "game/abilities/ability_data.h"
#include "game/abilities/ability_parts.h"

namespace bw {

class VampirismAbilityData : public AbilityData {
public:
    class VampirismAbility : public Ability {
    public:
        // Follows every blade hit of the hero's world (a class-wide event).
        VampirismAbility(Player& player, VampirismAbilityData& data);
        void Update() override {}

    private:
        void OnHitted(float damage);

        eng::Ref<Player> _player;
        VampirismAbilityData& _data;
        AbilitySubscription<float> _hitted;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_vampirismPercent", &VampirismAbilityData::_vampirismPercent, eng::atLeast(0));  // of the damage
    }

    VampirismAbilityData() : AbilityData(AbilityLabel::Vampirism) {}

    void Update() override {}
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }
    float GetPoints() override;

    // _vampirismPercent as a fraction.
    float VampirismPercent() const { return static_cast<float>(_vampirismPercent) / 100.f; }

private:
    int _vampirismPercent = 0;  // percent of the base damage healed per blade hit
};

}  // namespace bw
