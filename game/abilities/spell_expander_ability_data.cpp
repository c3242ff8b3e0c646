/*
 * Enlarges the hero's spell inventory once, while the live ability is being constructed; nothing
 * is left to do per frame.
 */
#include "game/abilities/spell_expander_ability_data.h"

#include "game/player/player.h"
#include "game/spells/spell_holder.h"

namespace bw {

BW_REGISTER_ASSET(SpellExpanderAbilityData);

SpellExpanderAbilityData::SpellExpanderAbility::SpellExpanderAbility(Player& player, SpellExpanderAbilityData& data)
    : _data(data) {
    SpellHolder* holder = nullptr;
    if (!player.TryGetSpellsHolder(holder) || !holder) return;
    _spellHolder = holder;
    holder->ExpandSpellsCount(_data.Amount());
}

void SpellExpanderAbilityData::Activate(Player& player) {
    // Each construction expands the holder again: with _amount 2, a second pass would ask for 2
    // more, so a repeat stops here.
    if (_ability) return;
    _ability = std::make_unique<SpellExpanderAbility>(player, *this);
}

float SpellExpanderAbilityData::GetPoints() {
    Points = static_cast<float>(_amount);
    return Points;
}

}  // namespace bw
