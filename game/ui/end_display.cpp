/*
 * Shared behaviour of the end panels: Enable shows the container and starts the button's pulse,
 * and a click runs Leave, which a derived panel fills in. The button is listened to only between
 * onEnable and onDisable. Once a Leave has succeeded, _isLeaving blocks further clicks, and
 * nothing here clears it.
 */
#include "game/ui/end_display.h"

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/reflect/type_info.h"
#include "engine/tween/tween_kinds.h"
#include "engine/ui/button.h"
#include "game/core/game_scene_manager.h"
#include "game/core/required.h"

namespace bw {

void EndDisplay::onEnable() {
    if (eng::Button* button = _nextLevelButton.get()) button->onClick.add(this, &EndDisplay::OnNextLevelButtonClick);
}

void EndDisplay::onDisable() {
    if (eng::Button* button = _nextLevelButton.get()) button->onClick.remove(this, &EndDisplay::OnNextLevelButtonClick);
}

void EndDisplay::Enable() {
    Required(*this, _displayContainer, "_displayContainer").setActive(true);
    eng::Button& button = Required(*this, _nextLevelButton, "_nextLevelButton");
    // Shown again: one pulse, from the button's rest size.
    if (_pulse.isRunning()) {
        // Killing a pulse can leave the button at any size on its way. From 1.1, say, the new
        // pulse would swing between 1.1 and 1.2, so the scale goes back to 1 first.
        _pulse.kill();
        button.transform().setLocalScale(glm::vec3(1.f));
    }
    _pulse = eng::tween::scaleTo(button.object(), glm::vec3(kPulseScale), kPulseDuration)
                 .setEase(eng::Ease::Linear)
                 .setLoops(-1, eng::LoopType::Yoyo);
}

bool EndDisplay::IsShown() const {
    const eng::Object* container = _displayContainer.get();
    return isActiveAndEnabled() && container && container->activeInHierarchy();
}

eng::Button* EndDisplay::NextLevelButton() const { return _nextLevelButton.get(); }

void EndDisplay::OnNextLevelButtonClick() {
    if (_isLeaving) return;
    Leave();
    // Set only after Leave returns: if Leave throws, the flag stays false and the next click tries
    // again.
    _isLeaving = true;
}

void EndDisplay::Leave() { Leave(Required(*this, _sceneManager, "_sceneManager")); }

// Reports each missing reference instead of stopping at the first, so one check lists them all.
void EndDisplay::CheckPanel(eng::ContentCheck& check, bool needsSceneManager) const {
    if (!_displayContainer) check.error("_displayContainer is not set");
    if (!_nextLevelButton) check.error("_nextLevelButton is not set");
    if (needsSceneManager && !_sceneManager) check.error("_sceneManager is not set");
}

}  // namespace bw
