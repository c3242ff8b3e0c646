/*
 * Runs a click: scene-set calls first, then onClick's listeners.
 */
#include "engine/ui/button.h"

namespace eng {

void Button::click() {
    if (!isInteractive()) return;
    invokeUiCalls(onClickCalls, *this);
    onClick.raise();
}

BW_REGISTER_COMPONENT(Button);

}  // namespace eng
