#pragma once
// What the two end panels (finish and game over) share: a hidden panel shown by Enable() with
// its button pulsing between scale 1 and 1.2 every 0.5 s, and a click on the button that leaves
// the level. The click leaves once: a second one while the next scene loads is ignored, so a
// level is never completed (or restarted) twice.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace eng {
class Button;
class ContentCheck;
}  // namespace eng

namespace bw {

class GameSceneManager;

class EndDisplay : public eng::Component {
public:
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseDuration = 0.5f;  // seconds each way

    void onEnable() override;
    void onDisable() override;

    // Shows the panel and starts the button's pulse.
    virtual void Enable();

    bool IsLeaving() const { return _isLeaving; }

    // For a bot, which taps the button as a player does: the panel is on screen, and its button.
    bool IsShown() const;
    eng::Button* NextLevelButton() const;

protected:
    // What the button does; a fault leaves the button usable for another try. The default hands
    // the scene manager to Leave(GameSceneManager&) and needs one.
    virtual void Leave();
    virtual void Leave(GameSceneManager& sceneManager) = 0;
    // needsSceneManager: a missing _sceneManager is an error too.
    void CheckPanel(eng::ContentCheck& check, bool needsSceneManager = true) const;

    eng::Ref<eng::Object> _displayContainer;
    eng::Ref<eng::Button> _nextLevelButton;
    eng::Ref<GameSceneManager> _sceneManager;

private:
    void OnNextLevelButtonClick();

    eng::Tween _pulse;
    bool _isLeaving = false;
};

}  // namespace bw
