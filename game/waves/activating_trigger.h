#pragma once
// A trigger volume that announces the hero's arrival: Activated once each time he comes in,
// however many of his colliders cross into it (in one step or in several).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"

namespace eng {
class Collider;
}

namespace bw {

class ActivatingTrigger : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_isActivated", &ActivatingTrigger::_isActivated);
    }

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    // Overlaps are found afresh when the volume is shown again.
    void onDisable() override;

    eng::Event<> Activated;

private:
    // Drops colliders that left without an exit: switched off, hidden or destroyed inside.
    void ForgetGoneColliders();

    bool _isActivated = false;  // while set, the trigger never fires
    std::vector<eng::Ref<eng::Collider>> _heroCollidersInside;
};

}  // namespace bw
