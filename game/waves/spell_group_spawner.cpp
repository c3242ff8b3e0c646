/*
 * Runs one timed spawn loop at a time over a list of groups, moving along the list with each
 * start. _groupIndex already points past the active group, so stopping looks one place back.
 * _isSpawning is shared between the loop, which runs while it is set, and StopSpawn, which clears
 * it.
 */
#include "game/waves/spell_group_spawner.h"

#include <string>

#include "engine/core/object.h"
#include "engine/reflect/type_info.h"
#include "game/waves/spell_group.h"
#include "game/waves/wave_layout.h"
#include "game/waves/waves_generator.h"

namespace bw {

BW_REGISTER_COMPONENT(SpellGroupSpawner);

// Returns null for an index outside the list as well as for an empty reference, so callers need
// one test.
SpellGroup* SpellGroupSpawner::GroupAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_spellGroups.size())) return nullptr;
    return _spellGroups[static_cast<size_t>(index)].get();
}

void SpellGroupSpawner::StartSpawNextSpellGroup() {
    // Must run before the index grows: StopSpawn finds the group to hide at _groupIndex - 1.
    StopSpawn();
    // The index counts waves, also past the last group, so wave k always gets group k.
    if (SpellGroup* group = GroupAt(_groupIndex)) {
        group->ActivateSpawnPoints();
        _waitSpawnSpellsGroup = startSequence(WaitSpawnSpellsGroup(_groupIndex));
    }
    _groupIndex += 1;
}

void SpellGroupSpawner::StopSpawn() {
    // Before the first start the index is 0 and there is no active group to hide.
    if (_groupIndex > 0)
        if (SpellGroup* active = GroupAt(_groupIndex - 1)) active->DeactivateSpawnPoints();
    if (_isSpawning && _waitSpawnSpellsGroup) {
        _waitSpawnSpellsGroup.stop();
        // A stopped sequence does not reach its own last line, so the flag is cleared here.
        _isSpawning = false;
    }
}

eng::Sequence SpellGroupSpawner::WaitSpawnSpellsGroup(int indexGroup) {
    _isSpawning = true;
    while (_isSpawning) {
        SpellGroup* group = GroupAt(indexGroup);
        if (!group) break;
        co_await eng::wait::seconds(group->Delay());
        // Looked up again because the group may have gone during the wait.
        if (SpellGroup* still = GroupAt(indexGroup)) still->TrySpawnSpellContaiter();  // all taken: skipped
    }
    _isSpawning = false;
}

void SpellGroupSpawner::CheckContent(eng::ContentCheck& check) const {
    const int groups = static_cast<int>(_spellGroups.size());
    for (const WavesGenerator* generator : GeneratorsAround(object())) {
        const int waves = ActiveWaveCount(*generator);
        if (groups >= waves) continue;
        // With 2 groups and 5 waves this is 3, the number of waves at the end without a group.
        const int without = waves - groups;
        check.warning("fewer spell groups (" + std::to_string(groups) + ") than waves (" + std::to_string(waves) +
                      "): the last " + (without == 1 ? std::string("wave gets") : std::to_string(without) + " waves get") +
                      " no spell pick-ups");
    }
}

}  // namespace bw
