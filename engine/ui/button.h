#pragma once
// Button: a click is a press and a release on it with the pointer never having moved further
// than the drag threshold in between. Clicks raise onClick and run the calls set in the scene.
#include <vector>

#include "engine/event/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace eng {

class Button : public Selectable {
public:
    template <class F>
    static void declareFields(F& f) {
        Selectable::declareFields(f);
        f.field("onClickCalls", &Button::onClickCalls);
    }

    Event<> onClick;
    std::vector<UiCall> onClickCalls;

    // What a click does; ignored while the button is not interactive.
    void click();

    void pointerClick(const PointerEvent&) override { click(); }
    void submit() override { click(); }
};

}  // namespace eng
