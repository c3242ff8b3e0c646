#pragma once
// Put on an object that has one trigger. Entered and Left follow the trigger's enter and exit
// callbacks and, unlike them, Left is also raised for a collider that was inside and then got
// switched off, deactivated or destroyed (at that moment, from inside its disabling, so the
// collider is still readable), or that stopped touching without an exit callback (its trigger flag
// flipped, this object's trigger went away; noticed at the next physics step or frame).
//
// An enter of a collider that is still inside raises Left for it first, then Entered. Disabling
// the guard forgets everything without raising Left.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/physics/collider.h"

namespace eng {

class TriggerLeaveGuard : public Component {
public:
    Event<Collider*> Entered;
    Event<Collider*> Left;

    // Stops watching a collider without raising Left.
    void forget(const Collider& c);
    bool isInside(const Collider& c) const;
    size_t insideCount() const { return inside_.size(); }

    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onFixedUpdate() override { check(); }
    void onUpdate() override { check(); }

private:
    friend class PhysicsWorld;
    void leave(Collider& c);  // removes it from the list, then raises Left
    void check();
    std::vector<Ref<Collider>> inside_;
};

}  // namespace eng
