/*
 * Keeps a list of the hero's colliders that have entered, and answers IsStayed from it at the
 * moment of asking rather than from a stored flag.
 */
#include "game/arena/stay_trigger.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/reflect/fields.h"
#include "game/enemies/enemy.h"

namespace bw {

BW_REGISTER_COMPONENT(StayTrigger);

void StayTrigger::onTriggerEnter(eng::Collider& other) {
    if (!HeroOfCollider(other)) return;
    // A repeated enter must not list a collider twice.
    if (std::find(_heroCollidersInside.begin(), _heroCollidersInside.end(), &other) == _heroCollidersInside.end())
        _heroCollidersInside.emplace_back(&other);
}

void StayTrigger::onTriggerExit(eng::Collider& other) {
    // Needs no hero check: a collider that was never listed matches nothing.
    std::erase_if(_heroCollidersInside, [&other](const eng::Ref<eng::Collider>& c) { return c == &other; });
}

void StayTrigger::onDisable() { _heroCollidersInside.clear(); }

bool StayTrigger::IsStayed() const {
    // Dead or disabled colliders may remain listed; they are passed over here.
    return std::any_of(_heroCollidersInside.begin(), _heroCollidersInside.end(), [](const eng::Ref<eng::Collider>& c) {
        const eng::Collider* collider = c.get();
        return collider && collider->isActiveAndEnabled();
    });
}

}  // namespace bw
