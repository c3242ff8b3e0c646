#pragma once
// Spell pick-ups during the waves: each StartSpawNextSpellGroup moves on to the next SpellGroup
// (one per wave, in order), shows its points and tries a spawn every Delay seconds until
// StopSpawn. A wave without a group of its own spawns nothing.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"

namespace eng {
class ContentCheck;
}

namespace bw {

class SpellGroup;

class SpellGroupSpawner : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_spellGroups", &SpellGroupSpawner::_spellGroups);
        f.operation("StartSpawNextSpellGroup", &SpellGroupSpawner::StartSpawNextSpellGroup);
        f.operation("StopSpawn", &SpellGroupSpawner::StopSpawn);
        f.check(&SpellGroupSpawner::CheckContent);
    }

    // Stops the active group, then shows the next group's points and starts its spawn loop (the
    // first pick-up comes one full Delay later). Past the last group only the stop happens.
    void StartSpawNextSpellGroup();
    // Hides the active group's points and stops its loop; pick-ups already out stay.
    void StopSpawn();

    bool IsSpawning() const { return _isSpawning; }
    int GroupIndex() const { return _groupIndex; }

    // Warning: fewer spell groups than the scene's wave generator has active waves.
    void CheckContent(eng::ContentCheck& check) const;

private:
    eng::Sequence WaitSpawnSpellsGroup(int indexGroup);
    SpellGroup* GroupAt(int index) const;

    std::vector<eng::Ref<SpellGroup>> _spellGroups;  // in wave order
    eng::SequenceHandle _waitSpawnSpellsGroup;
    int _groupIndex = 0;  // the next group; the active one is the one before it
    bool _isSpawning = false;
};

}  // namespace bw
