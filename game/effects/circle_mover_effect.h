#pragma once
// Circles the object around a centre (a held spell orb around the hero): every frame it turns
// about the centre's forward axis through the centre's position by _angularSpeed times the
// scaled frame time, its rotation turning with it.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace bw {

class CircleMoverEffect : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_angularSpeed", &CircleMoverEffect::_angularSpeed);
        f.field("_center", &CircleMoverEffect::_center);
    }

    void Init(eng::Object* center);  // nullptr stops the circling
    void onUpdate() override;

private:
    float _angularSpeed = 90.f;  // degrees per second
    eng::Ref<eng::Object> _center;
};

}  // namespace bw
