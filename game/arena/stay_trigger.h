#pragma once
// A volume that knows whether the hero stands in it (the tutorial shows its hints by it). It
// follows each of his colliders that entered, so one leaving while another is still inside keeps
// him in, and a collider switched off, hidden or destroyed inside no longer counts.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Collider;
}

namespace bw {

class StayTrigger : public eng::Component {
public:
    template <class F>
    static void declareFields(F&) {}

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    // Overlaps are found afresh when the volume is shown again.
    void onDisable() override;

    // The hero is inside; false at start.
    bool IsStayed() const;

private:
    std::vector<eng::Ref<eng::Collider>> _heroCollidersInside;
};

}  // namespace bw
