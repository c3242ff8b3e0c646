/*
 * Empties both event lists as a scene unloads and hands out the world's module, throwing when it
 * is absent so that callers need no null check.
 */
#include "game/core/class_wide_events.h"

#include <stdexcept>

#include "engine/core/world.h"

namespace bw {

BW_REGISTER_MODULE(ClassWideEvents, 90);

void ClassWideEvents::onSceneUnloading(eng::Scene&) {
    PlayerAttackerHitted.clear();
    PlayerSwordEnemyKilled.clear();
}

ClassWideEvents& ClassWideEventsOf(eng::World& world) {
    auto* events = world.module<ClassWideEvents>();
    if (!events) throw std::logic_error("the world has no ClassWideEvents module");
    return *events;
}

}  // namespace bw
