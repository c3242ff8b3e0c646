#pragma once
// When the generator is asked for a wave and none is left: the camera glides to its finishing
// viewpoint, the hero is held facing the camera rig, and the finish particles play.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class ParticleSystem;
}

namespace bw {

class PlayerMover;
class PlayerTracker;
class WavesGenerator;

class FinishChecker : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_playerTracker", &FinishChecker::_playerTracker);
        f.field("_playerMover", &FinishChecker::_playerMover);
        f.field("_finishEffect", &FinishChecker::_finishEffect);
        f.field("_generator", &FinishChecker::_generator);
    }

    // A missing generator stops the enabling with a null-reference error.
    void onEnable() override;
    void onDisable() override;

private:
    void OnEnded();

    eng::Ref<PlayerTracker> _playerTracker;
    eng::Ref<PlayerMover> _playerMover;
    eng::Ref<eng::ParticleSystem> _finishEffect;
    eng::Ref<WavesGenerator> _generator;
};

}  // namespace bw
