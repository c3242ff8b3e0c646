#pragma once
// The level is won: the level-up effect, then the finish panel, the camera on the hero and his
// win animation. The panel's button loads the next level.
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "game/core/state.h"

namespace bw {

class AbilityEffectsSelector;
class CameraSelector;
class FinishDisplay;
class UI;

class FinishState : public State {
public:
    template <class F>
    static void declareFields(F& f) {
        State::declareFields(f);
        f.field("_cameraSelector", &FinishState::_cameraSelector);
        f.field("_effectsSetter", &FinishState::_effectsSetter);
        f.field("_ui", &FinishState::_ui);
        f.field("_finishDisplay", &FinishState::_finishDisplay);
    }

    void onEnable() override;

private:
    eng::Sequence WaitStartFinishing();
    void StartFinishing();
    eng::Sequence WaitPlayFinishParticles(float cameraSettingDelay);

    eng::Ref<CameraSelector> _cameraSelector;
    eng::Ref<AbilityEffectsSelector> _effectsSetter;
    eng::Ref<UI> _ui;
    eng::Ref<FinishDisplay> _finishDisplay;
};

}  // namespace bw
