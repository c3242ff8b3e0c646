#pragma once
// Duplicator: each time the hero takes a spell out of his inventory to cast it, a draw from 0 to
// 100 at most _chance puts a copy of it back, so he keeps the spell he just cast. With a chance
// of 0 that still happens once in 101 casts.
#include "engine/core/ref.h"
#include "game/abilities/ability_data.h"
#include "game/abilities/ability_parts.h"

namespace bw {

class SpellCaster;
class SpellHolder;

class SpellDuplicatorAbilityData : public AbilityData {
public:
    class SpellDuplicatorAbility : public Ability {
    public:
        // Follows the hero's inventory; a hero without one is a null-reference error.
        SpellDuplicatorAbility(Player& player, SpellDuplicatorAbilityData& data);
        void Update() override {}

    private:
        void OnSpellPicked(SpellCaster* spell);

        SpellDuplicatorAbilityData& _data;
        eng::Ref<SpellHolder> _spellHolder;
        AbilitySubscription<SpellCaster*> _spellPicked;
    };

    template <class F>
    static void declareFields(F& f) {
        AbilityData::declareFields(f);
        f.field("_chance", &SpellDuplicatorAbilityData::_chance, eng::between(0, 100));  // percent
    }

    SpellDuplicatorAbilityData() : AbilityData(AbilityLabel::Duplicator) {}

    void Update() override {}
    void Activate(Player& player) override;
    void Dispose() override { _ability.reset(); }
    float GetPoints() override;

    int Chance() const { return _chance; }

private:
    int _chance = 0;  // percent
};

}  // namespace bw
