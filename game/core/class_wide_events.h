#pragma once
// The game's class-wide events: one list shared by every instance of a class, kept per World so
// that two worlds in one process (tests, benchmarks) never hear each other. Every subscription is
// dropped when a scene unloads, so nothing subscribed in one level hears the next.
//
// Reach them through the classes that raise them: PlayerAttacker::Hitted(world),
// PlayerSword::EnemyKilled(world).
#include "engine/core/module.h"
#include "engine/event/event.h"

namespace eng {
class World;
}

namespace bw {

class ClassWideEvents : public eng::Module {
public:
    void onSceneUnloading(eng::Scene&) override;

    // Every hero blade hit, with the attack controller's base damage.
    eng::Event<float> PlayerAttackerHitted;
    // Every enemy an area strike of the sword killed.
    eng::Event<> PlayerSwordEnemyKilled;
};

// The world's events. Every World has the module; a missing one is a programming error.
ClassWideEvents& ClassWideEventsOf(eng::World& world);

}  // namespace bw
