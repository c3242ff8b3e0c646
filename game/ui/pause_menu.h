#pragma once
// The pause menu of a level: the HUD's pause button, Escape or the gamepad's Start, and the
// window losing its focus open it; the game stands still behind it (World time paused, so no
// scaled or game real time, physics, sequences or tweens of the fight advance) while the menu,
// on the frame's own time, answers. Resume, restart the level, settings, quit.
//
// Pause and Back (Escape, the gamepad's B) close the settings first, then the menu.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Button;
}

namespace bw {

class GameSceneManager;

class PauseMenu : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_menuPanel", &PauseMenu::_menuPanel);
        f.field("_settingsPanel", &PauseMenu::_settingsPanel);
        f.field("_pauseButton", &PauseMenu::_pauseButton);
        f.field("_sceneManager", &PauseMenu::_sceneManager);
        f.operation("Pause", &PauseMenu::Pause);
        f.operation("Resume", &PauseMenu::Resume);
        f.operation("Restart", &PauseMenu::Restart);
        f.operation("OpenSettings", &PauseMenu::OpenSettings);
        f.operation("CloseSettings", &PauseMenu::CloseSettings);
        f.operation("Quit", &PauseMenu::Quit);
        f.check(&PauseMenu::CheckContent);
    }

    void Pause();
    void Resume();
    // Plays the level again through the scene manager (which reports the restart); a scene
    // without one is simply loaded again.
    void Restart();
    void OpenSettings();
    void CloseSettings();
    // Ends the run the way closing the window does, so the level's quit reports and save happen.
    void Quit();

    bool IsPaused() const { return _paused; }
    bool SettingsOpen() const;

    void CheckContent(eng::ContentCheck& check) const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    // The pause keys (Escape, Start, Back) and the focus loss, read by the PauseKeys module
    // before the UI routes the frame's presses, so a press that comes with the resume reaches
    // what lies beneath the menu.
    void ReadKeys();
    void onDestroy() override;

private:
    void Show(bool menu, bool settings);

    eng::ObjectRef _menuPanel;      // resume, restart, settings, quit
    eng::ObjectRef _settingsPanel;  // the settings screen, shown in the menu's place
    eng::Ref<eng::Button> _pauseButton;
    eng::Ref<GameSceneManager> _sceneManager;
    bool _paused = false;
};

}  // namespace bw
