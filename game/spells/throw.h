#pragma once
// Relays the hero's throw animation: its clip calls StartThrow, ReadyThrow and EndThrow at the
// frames where the arm winds up, lets go and comes back.
#include "engine/core/component.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"

namespace bw {

class Throw : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.operation("StartThrow", &Throw::StartThrow);
        f.operation("ReadyThrow", &Throw::ReadyThrow);
        f.operation("EndThrow", &Throw::EndThrow);
    }

    void StartThrow() { ThrowStarted.raise(); }
    void ReadyThrow() { ThrowReady.raise(); }
    void EndThrow() { ThrowEnded.raise(); }

    eng::Event<> ThrowStarted;
    eng::Event<> ThrowReady;
    eng::Event<> ThrowEnded;
};

}  // namespace bw
