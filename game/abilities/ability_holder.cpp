/*
 * Keeps the hero's picked abilities running from pick to death. AddAbility lists and activates an
 * asset, onUpdate drives the listed ones each frame, and both the hero's death and the holder's
 * destruction end in DisposeAll. The list is the shared state: whatever is no longer in it gets no
 * further updates.
 */
#include "game/abilities/ability_holder.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/abilities/ability_data.h"
#include "game/core/game_facts.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(AbilityHolder);

void AbilityHolder::onCreate() {
    _player = getComponent<Player>();
    // Called only for its error, so a missing Player shows at creation and not at the first pick.
    RequirePlayer();
}

void AbilityHolder::onEnable() {
    // Without a hero the creation has already said so.
    if (Player* player = _player.get()) player->Died.add(this, &AbilityHolder::OnPlayerDied);
}

void AbilityHolder::onDisable() {
    if (Player* player = _player.get()) player->Died.remove(this, &AbilityHolder::OnPlayerDied);
}

void AbilityHolder::onUpdate() {
    // A copy: a death during one ability's work empties the list.
    const std::vector<AbilityData*> held = _abilitiesData;
    for (AbilityData* data : held) {
        // With three abilities held, if the second one's update kills the hero, the list is
        // emptied and the third, already disposed, is skipped.
        if (!Holds(data)) continue;
        try {
            data->Update();
        } catch (const std::exception& e) {
            // One failing ability must not stop the others' work.
            world().reportError(object().path() + " AbilityHolder: ability \"" + data->assetPath() + "\"", e);
        }
    }
}

void AbilityHolder::onDestroy() { DisposeAll(); }

void AbilityHolder::AddAbility(AbilityData* data) {
    if (!data || Holds(data)) return;
    Player& player = RequirePlayer();
    // Listed before it acts, so a death its activation causes disposes it too.
    _abilitiesData.push_back(data);
    try {
        data->Activate(player);
    } catch (...) {
        // A failed activation leaves the asset unlisted, so it can be added again, and no pick is
        // published.
        std::erase(_abilitiesData, data);
        throw;
    }
    GameFact fact;
    fact.kind = FactKind::AbilityPicked;
    fact.subject = object().handle();
    fact.hero = true;
    fact.name = std::string(AbilityLabelName(data->GetAbilityLabel()));
    FactsOf(world()).Publish(fact);
}

bool AbilityHolder::Holds(const AbilityData* data) const {
    return std::find(_abilitiesData.begin(), _abilitiesData.end(), data) != _abilitiesData.end();
}

void AbilityHolder::OnPlayerDied(glm::vec3) { DisposeAll(); }

void AbilityHolder::DisposeAll() {
    std::vector<AbilityData*> held;
    // The list is emptied before the first Dispose, so a nested call finds nothing and no ability
    // is disposed twice; destruction after a death does nothing more.
    held.swap(_abilitiesData);
    for (AbilityData* data : held) data->Dispose();
}

Player& AbilityHolder::RequirePlayer() {
    if (!_player) _player = getComponent<Player>();
    if (Player* player = _player.get()) return *player;
    throw eng::NullReferenceError("null reference: AbilityHolder on \"" + object().path() +
                                  "\" needs a Player on the same object");
}

}  // namespace bw
