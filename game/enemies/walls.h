#pragma once
// Marks the arena's walls: arrows break on an object that carries it and fly through anything
// else that is not the hero.
#include "engine/core/component.h"
#include "engine/reflect/fields.h"

namespace eng {
class Collider;
}

namespace bw {

class Walls : public eng::Component {
public:
    template <class F>
    static void declareFields(F&) {}
};

// The wall a collider belongs to: Walls on the collider's own object, or, for a solid collider, on
// the object of the body it belongs to. nullptr for anything else.
Walls* WallOfCollider(const eng::Collider& collider);

}  // namespace bw
