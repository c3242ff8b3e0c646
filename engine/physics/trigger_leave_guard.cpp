/*
 * Keeps a list of the colliders inside the object's trigger and raises Entered and Left as it
 * changes. Enter and exit callbacks feed the list, and check() sweeps it for colliders that went
 * without an exit.
 */
#include "engine/physics/trigger_leave_guard.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace eng {

BW_REGISTER_COMPONENT(TriggerLeaveGuard);

void TriggerLeaveGuard::onEnable() {
    if (auto* p = world().module<PhysicsWorld>()) p->addGuard(*this);
}

void TriggerLeaveGuard::onDisable() {
    inside_.clear();
    if (auto* p = world().module<PhysicsWorld>()) p->removeGuard(*this);
}

bool TriggerLeaveGuard::isInside(const Collider& c) const {
    return std::any_of(inside_.begin(), inside_.end(), [&](const Ref<Collider>& r) { return r.get() == &c; });
}

void TriggerLeaveGuard::forget(const Collider& c) {
    std::erase_if(inside_, [&](const Ref<Collider>& r) { return r.get() == &c; });
}

void TriggerLeaveGuard::leave(Collider& c) {
    // Removed first, so a handler already sees isInside() as false and a late exit raises nothing
    // more.
    forget(c);
    Left.raise(&c);
}

void TriggerLeaveGuard::onTriggerEnter(Collider& other) {
    if (isInside(other)) leave(other);
    inside_.emplace_back(&other);
    Entered.raise(&other);
}

void TriggerLeaveGuard::onTriggerExit(Collider& other) {
    if (isInside(other)) leave(other);
}

void TriggerLeaveGuard::check() {
    // Destroyed colliders were reported from their disabling; a missing one here went without hooks.
    std::erase_if(inside_, [](const Ref<Collider>& r) { return r.isMissing(); });
    auto* p = world().module<PhysicsWorld>();
    // Left handlers may change inside_, so the loop walks a copy and skips colliders no longer on
    // the real list.
    const auto snapshot = inside_;
    for (const Ref<Collider>& r : snapshot) {
        if (!isActiveAndEnabled()) return;  // a Left handler switched us off
        Collider* c = r.get();
        if (!c || !isInside(*c)) continue;
        if (!c->isActiveAndEnabled() || !p || !p->isTriggerTouching(object(), *c)) leave(*c);
    }
}

}  // namespace eng
