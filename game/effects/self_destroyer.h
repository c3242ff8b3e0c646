#pragma once
// Removes a temporary object (a spent effect) _delay seconds of game time after its first frame.
#include "engine/core/component.h"
#include "engine/reflect/fields.h"

namespace bw {

class SelfDestroyer : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_delay", &SelfDestroyer::_delay);
    }

    void onStart() override;

private:
    float _delay = 2.f;  // seconds
};

}  // namespace bw
