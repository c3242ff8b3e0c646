/*
 * Answers questions about the wave hierarchy by searching the object tree afresh on each call,
 * keeping no state. Searches start from the roots or climb through parents, and waves are counted
 * by the same active-only rule that WavesGenerator::Init uses.
 */
#include "game/waves/wave_layout.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/waves/enemies_wave.h"
#include "game/waves/wave_stage.h"
#include "game/waves/waves_generator.h"

namespace bw {

std::vector<const eng::Object*> TreeRoots(const eng::Object& object) {
    std::vector<const eng::Object*> roots;
    if (const eng::Scene* scene = object.scene()) {
        for (const auto& root : scene->roots()) roots.push_back(root.get());
        return roots;
    }
    // An object outside a scene has no root list, so its topmost ancestor stands as the only root.
    const eng::Object* top = &object;
    while (top->parent()) top = top->parent();
    roots.push_back(top);
    return roots;
}

std::vector<const WavesGenerator*> GeneratorsAround(const eng::Object& object) {
    std::vector<const WavesGenerator*> generators;
    for (const eng::Object* root : TreeRoots(object))
        for (const WavesGenerator* generator : root->getComponentsInChildren<WavesGenerator>(true))
            generators.push_back(generator);
    return generators;
}

int ActiveWaveCount(const WavesGenerator& generator) {
    return static_cast<int>(generator.object().getComponentsInChildren<EnemiesWave>(false).size());
}

// Climbs from stage to wave to generator, then searches back down to see whether that wave and
// stage come first. A missing link on the way up gives false.
bool IsInFirstStageOfFirstWave(const eng::Object& object) {
    const WaveStage* stage = object.getComponentInParent<WaveStage>();
    if (!stage) return false;
    const EnemiesWave* wave = stage->object().getComponentInParent<EnemiesWave>();
    if (!wave) return false;
    const WavesGenerator* generator = wave->object().getComponentInParent<WavesGenerator>();
    if (!generator) return false;
    // Inactive waves are left out, so if wave A is inactive and B follows it, B counts as the
    // first wave. Stages below are searched with inactive ones included.
    const auto waves = generator->object().getComponentsInChildren<EnemiesWave>(false);
    if (waves.empty() || waves.front() != wave) return false;
    const auto stages = wave->object().getComponentsInChildren<WaveStage>(true);
    return !stages.empty() && stages.front() == stage;
}

}  // namespace bw
