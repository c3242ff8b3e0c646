#pragma once
// The dimming backdrop behind the ability cards: a canvas group on the chooser's own object.
// When an offer starts, the group's alpha closes a tenth of its gap to 1 every frame (so it
// fades in by the frame, not by the clock) until it reaches 0.99 or the pick ends; when the pick
// ends it fades to 0 over 0.5 s of game time.
//
// The group takes the pointer only from an offer's start to its end, so the invisible backdrop
// never swallows a tap meant for the fight.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"

namespace eng {
class CanvasGroup;
}

namespace bw {

class AbilityChooser;
class AbilityData;

class FadeEffect : public eng::Component {
public:
    template <class F>
    static void declareFields(F&) {}

    static constexpr float kFadeInStep = 0.1f;       // of the gap to 1, per frame
    static constexpr float kFadedIn = 0.99f;
    static constexpr float kFadeOutDuration = 0.5f;  // seconds

    // Finds the chooser and the canvas group on this object (both required) and clears the alpha.
    void onCreate() override;
    void onEnable() override;
    // Also completes at once every fade of this backdrop.
    void onDisable() override;

    void OnPickStarted();
    // `data` is not read (null when the offer had nothing to show).
    void OnPickEnded(AbilityData* data);

    bool IsPicking() const { return _isPicking; }

private:
    eng::Sequence FadeIn();
    eng::CanvasGroup& Group() const;

    eng::Ref<AbilityChooser> _abilityChooser;
    eng::Ref<eng::CanvasGroup> _canvasGroup;
    bool _isPicking = false;
    eng::SequenceHandle _fadingIn;
};

}  // namespace bw
