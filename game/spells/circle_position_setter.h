#pragma once
// Spreads the held orbs evenly round the orbit centre (this object) when the throw animation
// starts: orb i of n sits _radius above the centre turned 360 / n × i degrees about the centre's
// forward axis, the first at the top.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace bw {

class Throw;

class CirclePositionSetter : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_radius", &CirclePositionSetter::_radius);
        f.field("_throw", &CirclePositionSetter::_throw);
        f.operation("RecalculatePositions", &CirclePositionSetter::RecalculatePositions);
    }

    void onEnable() override;
    void onDisable() override;

    // Places the active orbs (SpellCaster children) of this object.
    void RecalculatePositions();

private:
    float _radius = 1.f;  // units
    eng::Ref<Throw> _throw;
};

}  // namespace bw
