/*
 * Gathers the child buttons once at creation and listens to their clicks only while enabled,
 * logging each click; the centred panel's index is logged separately on request.
 */
#include "game/spells/icon_select.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_snap.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(IconSelect);

// The list is a snapshot: a button added under this object later is not heard until onCreate runs
// again.
void IconSelect::onCreate() {
    _buttons.clear();
    for (eng::Button* button : object().getComponentsInChildren<eng::Button>()) _buttons.emplace_back(button);
}

void IconSelect::onEnable() {
    for (const eng::Ref<eng::Button>& button : _buttons)
        if (eng::Button* b = button.get()) b->onClick.add(this, &IconSelect::OnButtonClick);
}

// Mirrors onEnable, so switching the component off and on leaves one subscription per button
// rather than two.
void IconSelect::onDisable() {
    for (const eng::Ref<eng::Button>& button : _buttons)
        if (eng::Button* b = button.get()) b->onClick.remove(this, &IconSelect::OnButtonClick);
}

void IconSelect::SetPanelNumber() {
    world().log().write(std::to_string(Required(*this, _scrollSnap, "_scrollSnap").centredIndex()));
}

void IconSelect::OnButtonClick() { world().log().write("Click"); }

}  // namespace bw
