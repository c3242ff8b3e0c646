/*
 * Keeps a list of the hero's colliders now inside the volume and raises Activated when that list
 * goes from empty to occupied.
 */
#include "game/waves/activating_trigger.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(ActivatingTrigger);

void ActivatingTrigger::onTriggerEnter(eng::Collider& other) {
    if (_isActivated || !HeroOfCollider(other)) return;
    // Purged before the emptiness test, or a collider switched off inside would make the next
    // arrival look like a continued stay.
    ForgetGoneColliders();
    const bool arriving = _heroCollidersInside.empty();
    if (std::find(_heroCollidersInside.begin(), _heroCollidersInside.end(), &other) == _heroCollidersInside.end())
        _heroCollidersInside.emplace_back(&other);
    // Raised last: a listener may hide this volume, and onDisable then clears the list with the
    // new collider already in it.
    if (arriving) Activated.raise();
}

void ActivatingTrigger::onTriggerExit(eng::Collider& other) {
    std::erase_if(_heroCollidersInside, [&other](const eng::Ref<eng::Collider>& c) { return c == &other; });
}

void ActivatingTrigger::onDisable() { _heroCollidersInside.clear(); }

void ActivatingTrigger::ForgetGoneColliders() {
    std::erase_if(_heroCollidersInside, [](const eng::Ref<eng::Collider>& c) {
        const eng::Collider* collider = c.get();
        return !collider || !collider->isActiveAndEnabled();
    });
}

}  // namespace bw
