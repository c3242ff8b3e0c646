#pragma once
// An area of the UI that reports clicks on it (a press and a release on it without a drag). It
// takes the pointer over its rectangle, so whatever lies beneath gets none.
#include "engine/event/event.h"
#include "engine/ui/ui_interactive.h"

namespace bw {

class ClickZone : public eng::UiInteractive {
public:
    template <class F>
    static void declareFields(F& f) {
        eng::UiInteractive::declareFields(f);
    }

    void pointerClick(const eng::PointerEvent&) override { Clicked.raise(); }

    eng::Event<> Clicked;
};

}  // namespace bw
