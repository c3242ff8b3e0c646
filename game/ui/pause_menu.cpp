/*
 * Opens and closes the pause menu and stops the world's time with it. Pause and Resume change
 * _paused, the clock and the panels together, and Show sets both panels at once so that menu and
 * settings replace each other. Keys and focus loss arrive through the PauseKeys module, which
 * holds a reference to the menu enabled last and calls its ReadKeys before the UI module runs.
 */
#include "game/ui/pause_menu.h"

#include "engine/core/module.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/bindings.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/core/game_scene_manager.h"

namespace bw {

BW_REGISTER_COMPONENT(PauseMenu);

namespace {

// Reads the enabled pause menu's keys ahead of the UI module's routing of presses.
class PauseKeys : public eng::Module {
public:
    void preUpdate() override {
        if (PauseMenu* menu = _menu.get(); menu && menu->isActiveAndEnabled()) menu->ReadKeys();
    }
    eng::Ref<PauseMenu> _menu;
};
BW_REGISTER_MODULE(PauseKeys, 40);  // before the UI module (50)

}  // namespace

void PauseMenu::onCreate() { Show(false, false); }

void PauseMenu::onEnable() {
    if (auto* keys = world().module<PauseKeys>()) keys->_menu = this;
    if (eng::Button* button = _pauseButton.get()) button->onClick.add(this, &PauseMenu::Pause);
}

void PauseMenu::onDisable() {
    // Another menu may have registered since; its registration must survive this one's disabling.
    if (auto* keys = world().module<PauseKeys>(); keys && keys->_menu.get() == this) keys->_menu = nullptr;
    if (eng::Button* button = _pauseButton.get()) button->onClick.remove(this, &PauseMenu::Pause);
}

void PauseMenu::ReadKeys() {
    const eng::Input& input = world().input();
    if (input.focusLostThisFrame()) Pause();
    // Returning here keeps the press that opened the menu from also counting as the step back
    // below.
    if (!_paused) {
        if (eng::actionDown(input, eng::Action::Pause)) Pause();
        return;
    }
    // Escape is both Pause and Back: one press goes one step back.
    if (eng::actionDown(input, eng::Action::Pause) || eng::actionDown(input, eng::Action::Back)) {
        if (SettingsOpen()) CloseSettings();
        else Resume();
    }
}

void PauseMenu::onDestroy() {
    // A level left while paused (restart, quit) must not leave the next one standing still.
    if (_paused) time().setPaused(false);
}

// Repeated calls change nothing, so a focus loss while the settings are open does not throw the
// player back to the menu panel.
void PauseMenu::Pause() {
    if (_paused) return;
    _paused = true;
    time().setPaused(true);
    Show(true, false);
}

void PauseMenu::Resume() {
    if (!_paused) return;
    _paused = false;
    time().setPaused(false);
    Show(false, false);
}

// Resumes first, so the clock is running again before the load is asked for. Without a scene
// manager the scene is loaded by its index written as text, or by its name when the index is
// negative.
void PauseMenu::Restart() {
    Resume();
    if (GameSceneManager* manager = _sceneManager.get()) manager->ReloadScene();
    else world().loadScene(world().activeSceneIndex() >= 0 ? std::to_string(world().activeSceneIndex()) : scene().name());
}

// Ignored unless paused, so no panel can open over a running game.
void PauseMenu::OpenSettings() {
    if (_paused) Show(false, true);
}

void PauseMenu::CloseSettings() {
    if (_paused) Show(true, false);
}

void PauseMenu::Quit() { world().requestQuit(); }

// A settings panel that is not set counts as closed, so the back key then resumes the game.
bool PauseMenu::SettingsOpen() const {
    const eng::Object* panel = _settingsPanel.get();
    return panel && panel->activeSelf();
}

void PauseMenu::Show(bool menu, bool settings) {
    if (eng::Object* panel = _menuPanel.get()) panel->setActive(menu);
    if (eng::Object* panel = _settingsPanel.get()) panel->setActive(settings);
}

void PauseMenu::CheckContent(eng::ContentCheck& check) const {
    if (!_menuPanel) check.error("_menuPanel is not set: the pause would show nothing");
    if (!_settingsPanel) check.warning("_settingsPanel is not set: the menu's settings button shows nothing");
}

}  // namespace bw
