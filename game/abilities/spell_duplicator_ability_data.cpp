/*
 * Puts a picked spell back into the inventory on a lucky roll. Activate builds the live ability,
 * whose constructor subscribes to the holder's SpellPicked, and each pick then runs OnSpellPicked.
 */
#include "game/abilities/spell_duplicator_ability_data.h"

#include "engine/core/world.h"
#include "game/player/math_func.h"
#include "game/player/player.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_holder.h"

namespace bw {

BW_REGISTER_ASSET(SpellDuplicatorAbilityData);

SpellDuplicatorAbilityData::SpellDuplicatorAbility::SpellDuplicatorAbility(Player& player,
                                                                           SpellDuplicatorAbilityData& data)
    : _data(data) {
    SpellHolder& holder = RequireSpellHolder(player, data.GetAbilityLabel());
    _spellHolder = &holder;
    // The callback captures this, so the ability must keep its address while subscribed; it lives
    // behind a unique_ptr.
    _spellPicked = AbilitySubscription<SpellCaster*>(holder.SpellPicked, holder,
                                                     [this](SpellCaster* spell) { OnSpellPicked(spell); });
}

void SpellDuplicatorAbilityData::SpellDuplicatorAbility::OnSpellPicked(SpellCaster* spell) {
    SpellHolder* holder = _spellHolder.get();
    // The holder is kept by reference only and may be gone when a pick arrives.
    if (!holder || !spell) return;
    if (MathFunc::TryTakeChance(holder->world().random(), _data.Chance())) holder->ReturnSpell(*spell);
}

void SpellDuplicatorAbilityData::Activate(Player& player) {
    // A repeated Activate keeps the running ability and its subscription until Dispose resets it.
    if (_ability) return;
    _ability = std::make_unique<SpellDuplicatorAbility>(player, *this);
}

float SpellDuplicatorAbilityData::GetPoints() {
    Points = static_cast<float>(_chance);
    return Points;
}

}  // namespace bw
