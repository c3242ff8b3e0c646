/*
 * Switches whole canvas objects on and off, looking the canvas up through Required on every call.
 * The four switches keep no state of their own, so they can be called in any order.
 */
#include "game/ui/ui.h"

#include "engine/reflect/type_info.h"
#include "engine/ui/canvas.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(UI);

void UI::EnableInputUI() { Required(*this, _inputCanvas, "_inputCanvas").object().setActive(true); }

void UI::DisableInputUI() { Required(*this, _inputCanvas, "_inputCanvas").object().setActive(false); }

void UI::EnablePlayerStatsUI() { Required(*this, _playerStatsCanvas, "_playerStatsCanvas").object().setActive(true); }

void UI::DisablePlayerStatsUI() { Required(*this, _playerStatsCanvas, "_playerStatsCanvas").object().setActive(false); }

// Tests each canvas separately, so two gaps give two errors.
void UI::CheckContent(eng::ContentCheck& check) const {
    if (!_inputCanvas) check.error("_inputCanvas is not set");
    if (!_playerStatsCanvas) check.error("_playerStatsCanvas is not set");
}

}  // namespace bw
