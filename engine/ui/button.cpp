/*
 * Runs a click on an interactive button: the scene's calls first, then onClick, then the
 * module-wide event.
 */
#include "engine/ui/button.h"

#include "engine/core/world.h"
#include "engine/ui/ui_module.h"

namespace eng {

void Button::click() {
    if (!isInteractive()) return;
    invokeUiCalls(onClickCalls, *this);
    onClick.raise();
    if (auto* ui = world().module<UiModule>()) ui->onButtonClick.raise(*this);
}

BW_REGISTER_COMPONENT(Button);

}  // namespace eng
