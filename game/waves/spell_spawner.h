#pragma once
// Scatters spell pick-ups round itself for as long as it exists: batches of a random size at
// random intervals, each pick-up somewhere in the disc of radius 5 round the spawner (more often
// near the rim), 1.2 units above the ground.
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"
#include "engine/sequence/sequence.h"

namespace bw {

class SpellSpawner : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_spellContainers", &SpellSpawner::_spellContainers);
        f.field("_countMin", &SpellSpawner::_countMin, eng::atLeast(0));
        f.field("_countMax", &SpellSpawner::_countMax, eng::atLeast(0));
        f.field("_delayMin", &SpellSpawner::_delayMin, eng::atLeast(0));  // seconds
        f.field("_delayMax", &SpellSpawner::_delayMax, eng::atLeast(0));  // seconds
        f.operation("StartSpawnEnemies", &SpellSpawner::StartSpawnEnemies);
    }

    static constexpr float kRadius = 5.f;   // units round the spawner
    static constexpr float kHeight = 1.2f;  // world height of every pick-up

    void onStart() override;
    // Starts one more spawn loop beside the running ones.
    void StartSpawnEnemies();

    bool IsPlaying() const { return _isPlaying; }

private:
    eng::Sequence SpawnBatches();
    void SpawnOne();

    std::vector<eng::TemplateRef> _spellContainers;  // SpellContainer pick-ups
    int _countMin = 1;
    float _countMax = 1.f;
    float _delayMin = 1.f;  // seconds of scaled time
    float _delayMax = 1.f;
    bool _isPlaying = false;
};

}  // namespace bw
