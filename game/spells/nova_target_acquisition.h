#pragma once
// The seeking sensor of a nova bomb (a trigger volume on a child, detached when the bomb seeks):
// an enemy entering it becomes the bomb's target and the bomb turns towards it at its speed.
// While the bomb has no target, enemies within _proximityCheck (horizontally) of the sensor are
// ignored, so a shard does not turn back onto the enemy it burst from; once it has one, every
// entering enemy takes over.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace bw {

class NovaBomb;

class NovaTargetAcquisition : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_proximityCheck", &NovaTargetAcquisition::_proximityCheck);
    }

    void onCreate() override;
    void onTriggerEnter(eng::Collider& other) override;

private:
    float _proximityCheck = 0.f;  // units
    eng::Ref<NovaBomb> _nova;
};

}  // namespace bw
