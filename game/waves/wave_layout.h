#pragma once
// How a level lays its waves out in the object tree, for the content checks, which run on a
// loaded scene before any hook (so before Init has filled any array): WavesGenerator, its active
// EnemiesWave descendants, their WaveStage descendants, their EnemiesGroup descendants.
#include <vector>

namespace eng {
class Object;
}

namespace bw {

class WavesGenerator;

// The objects at the top of the tree `object` belongs to: its scene's roots, or the top of a
// detached tree.
std::vector<const eng::Object*> TreeRoots(const eng::Object& object);

// Every WavesGenerator in the tree `object` belongs to, in hierarchy order.
std::vector<const WavesGenerator*> GeneratorsAround(const eng::Object& object);

// The waves a generator would collect: active EnemiesWave objects on it and below.
int ActiveWaveCount(const WavesGenerator& generator);

// True when `object` lies in the first stage of the first wave of a generator: the only stage
// whose enemies the level ever activates.
bool IsInFirstStageOfFirstWave(const eng::Object& object);

}  // namespace bw
