#pragma once
// The panel shown when the level is won: its pulsing button loads the next level, and a burst
// of particles is cloned at _finishParticlePoint (unrotated) when it opens. The clone removes
// itself once its particles are spent; a looping effect is stopped after its first cycle.
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"
#include "engine/sequence/sequence.h"
#include "game/ui/end_display.h"

namespace bw {

class FinishDisplay : public EndDisplay {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_displayContainer", &FinishDisplay::_displayContainer);
        f.field("_nextLevelButton", &FinishDisplay::_nextLevelButton);
        f.field("_finishParticleTemplate", &FinishDisplay::_finishParticleTemplate);
        f.field("_finishParticlePoint", &FinishDisplay::_finishParticlePoint);
        f.field("_sceneManager", &FinishDisplay::_sceneManager);
        f.operation("Enable", &FinishDisplay::Enable);
        f.check(&FinishDisplay::CheckContent);
    }

    // The panel and the pulse first, then the particles: a missing particle template or point
    // is a null-reference error that leaves the panel usable.
    void Enable() override;

    void CheckContent(eng::ContentCheck& check) const;

protected:
    void Leave(GameSceneManager& sceneManager) override;

private:
    eng::Sequence RemoveWhenSpent(eng::ObjectRef particles);

    eng::TemplateRef _finishParticleTemplate;
    eng::Ref<eng::Object> _finishParticlePoint;
};

}  // namespace bw
