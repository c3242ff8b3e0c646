#pragma once
// The panel shown when the hero has died: its pulsing button plays the level again.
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

    void CheckContent(eng::ContentCheck& check) const { CheckPanel(check); }

protected:
    void Leave(GameSceneManager& sceneManager) override;
};

}  // namespace bw
