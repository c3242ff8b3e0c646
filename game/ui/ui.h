#pragma once
// Shows and hides the level's two HUD canvases for the game flow: the joystick input and the
// hero's stats. Each is switched through its canvas's object, so its controls stop taking the
// pointer while hidden.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Canvas;
class ContentCheck;
}  // namespace eng

namespace bw {

class UI : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_inputCanvas", &UI::_inputCanvas);
        f.field("_playerStatsCanvas", &UI::_playerStatsCanvas);
        f.operation("EnableInputUI", &UI::EnableInputUI);
        f.operation("DisableInputUI", &UI::DisableInputUI);
        f.operation("EnablePlayerStatsUI", &UI::EnablePlayerStatsUI);
        f.operation("DisablePlayerStatsUI", &UI::DisablePlayerStatsUI);
        f.check(&UI::CheckContent);
    }

    // A missing canvas is a null-reference error.
    void EnableInputUI();
    void DisableInputUI();
    void EnablePlayerStatsUI();
    void DisablePlayerStatsUI();

    void CheckContent(eng::ContentCheck& check) const;

private:
    eng::Ref<eng::Canvas> _inputCanvas;
    eng::Ref<eng::Canvas> _playerStatsCanvas;
};

}  // namespace bw
