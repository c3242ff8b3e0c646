#pragma once
// The panel shown when the hero has died: its pulsing button plays the level again. A level
// restarts through its scene manager (the restart is reported); a scene without one (the
// sandbox) is simply loaded again, leaving the save and the analytics alone.
#include "engine/reflect/fields.h"
#include "game/ui/end_display.h"

namespace bw {

class GameOverDisplay : public EndDisplay {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_displayContainer", &GameOverDisplay::_displayContainer);
        f.field("_nextLevelButton", &GameOverDisplay::_nextLevelButton);
        f.field("_sceneManager", &GameOverDisplay::_sceneManager);
        f.operation("Enable", &GameOverDisplay::Enable);
        f.check(&GameOverDisplay::CheckContent);
    }

    // In a scene with a GameSceneManager (a level) the panel must be given it.
    void CheckContent(eng::ContentCheck& check) const;

protected:
    void Leave() override;
    void Leave(GameSceneManager& sceneManager) override;

private:
    // The scene has a GameSceneManager somewhere: it is a level.
    bool IsInLevel() const;
};

}  // namespace bw
