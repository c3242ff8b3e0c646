#pragma once
// The tutorial scene's flow while its lessons run: a state with no work of its own, in which the
// flow rests until one of its transitions fires (the finish the tutorial enters, the hero's fall).
#include "engine/reflect/fields.h"
#include "game/core/state.h"

namespace bw {

class LessonsState : public State {
public:
    template <class F>
    static void declareFields(F& f) {
        State::declareFields(f);
    }
};

}  // namespace bw
