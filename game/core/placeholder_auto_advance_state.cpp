#include "game/core/placeholder_auto_advance_state.h"

#include "engine/core/time.h"
#include "engine/reflect/fields.h"
#include "game/core/game_scene_manager.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(PlaceholderAutoAdvanceState);

void PlaceholderAutoAdvanceState::onEnable() {
    _elapsed = 0.f;
    _completed = false;
}

void PlaceholderAutoAdvanceState::onUpdate() {
    _elapsed += time().deltaTime();
    if (_completed || _elapsed < _seconds) return;
    _completed = true;  // the next scene loads at the end of the frame; complete only once
    Required(*this, _sceneManager, "_sceneManager").LoadNextScene();
}

}  // namespace bw
