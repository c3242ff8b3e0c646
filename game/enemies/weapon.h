#pragma once
// Marks an enemy's weapon object. It has no fields and no behaviour of its own; the hitter and the
// bow next to it do the work.
#include "engine/core/component.h"
#include "engine/reflect/fields.h"

namespace bw {

class Weapon : public eng::Component {
public:
    template <class F>
    static void declareFields(F&) {}
};

}  // namespace bw
