#pragma once
// The abilities whose whole effect happens at the pick: the live ability applies the kind's
// effect to the hero when it is created and does nothing afterwards. A kind says only what the
// effect is (ApplyTo).
#include "engine/core/ref.h"
#include "game/abilities/ability_data.h"

namespace bw {

class OnPickAbilityData : public AbilityData {
public:
    class OnPickAbility : public Ability {
    public:
        OnPickAbility(Player& player, OnPickAbilityData& data);
        void Update() override {}

    private:
        eng::Ref<Player> _player;
    };

    void Update() override {}
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }

protected:
    explicit OnPickAbilityData(AbilityLabel label) : AbilityData(label) {}

    // The effect, once, on the hero the live ability is bound to.
    virtual void ApplyTo(Player& player) = 0;
};

}  // namespace bw
