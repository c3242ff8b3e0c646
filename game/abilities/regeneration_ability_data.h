#pragma once
// Regeneration: every _tickInterval seconds of game time the hero gets back _healthPercent of his
// maximum health. The first heal comes in the first frame after the pick; at time scale 0 none
// comes. A change of the maximum health is followed.
#include "engine/core/ref.h"
#include "game/abilities/ability_data.h"
#include "game/abilities/ability_parts.h"

namespace bw {

class RegenerationAbilityData : public AbilityData {
public:
    class RegenerationAbility : public Ability {
    public:
        RegenerationAbility(Player& player, RegenerationAbilityData& data);
        // A heal once the cooldown has passed since the last; nothing once the hero is gone.
        void Update() override;

    private:
        void OnMaxHealthChanged(float maxHealth);

        eng::Ref<Player> _player;
        RegenerationAbilityData& _data;
        float _maxHealth = 0.f;
        float _cooldown = 0.f;      // seconds
        double _lastUseTime = 0.0;  // scaled game seconds of the last heal
        AbilitySubscription<float> _maxHealthChanged;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_healthPercent", &RegenerationAbilityData::_healthPercent, eng::atLeast(0));  // of the maximum
        f.field("_tickInterval", &RegenerationAbilityData::_tickInterval, eng::atLeast(0));    // seconds
    }

    RegenerationAbilityData() : AbilityData(AbilityLabel::Regeneration) {}

    void Update() override {
        if (_ability) _ability->Update();
    }
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }
    float GetPoints() override;

    // _healthPercent as a fraction.
    float HealthPercent() const { return static_cast<float>(_healthPercent) / 100.f; }
    float TickInterval() const { return _tickInterval; }

private:
    int _healthPercent = 0;    // percent of the maximum health per heal
    float _tickInterval = 1.f;  // seconds of game time between heals
};

}  // namespace bw
