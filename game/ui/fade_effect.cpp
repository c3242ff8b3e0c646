/*
 * Fades a canvas group in and out on the chooser's PickStarted and PickEnded events. Fading in is
 * a sequence stepped once a frame, fading out is a tween targeted at this component, and both
 * write the same alpha. Each handler therefore has to end the other's fade: the start kills the
 * tween, and the end clears _isPicking, which the sequence tests.
 */
#include "game/ui/fade_effect.h"

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_kinds.h"
#include "engine/ui/canvas_group.h"
#include "game/abilities/ability_chooser.h"

namespace bw {

BW_REGISTER_COMPONENT(FadeEffect);

void FadeEffect::onCreate() {
    _abilityChooser = getComponent<AbilityChooser>();
    _canvasGroup = getComponent<eng::CanvasGroup>();
    if (!_abilityChooser)
        throw eng::NullReferenceError("null reference: FadeEffect on \"" + object().path() +
                                      "\" needs an AbilityChooser on the same object");
    // Group() throws when the canvas group is missing, so this line is also the check that one
    // exists.
    Group().alpha = 0.f;
    Group().blocksRaycasts = false;
}

void FadeEffect::onEnable() {
    if (AbilityChooser* chooser = _abilityChooser.get()) {
        chooser->PickStarted.add(this, &FadeEffect::OnPickStarted);
        chooser->PickEnded.add(this, &FadeEffect::OnPickEnded);
    }
}

void FadeEffect::onDisable() {
    if (AbilityChooser* chooser = _abilityChooser.get()) {
        chooser->PickStarted.remove(this, &FadeEffect::OnPickStarted);
        chooser->PickEnded.remove(this, &FadeEffect::OnPickEnded);
    }
    // Finds the fade-out by its target, so a backdrop disabled halfway through it ends at alpha 0,
    // not half dimmed.
    eng::tween::completeAll(*this);
}

void FadeEffect::OnPickStarted() {
    _isPicking = true;
    eng::tween::killAll(*this);  // a fade-out still under way would undo the fade-in
    Group().blocksRaycasts = true;
    // Two fade-in sequences running together would each take a step per frame and double the
    // speed.
    _fadingIn.stop();
    _fadingIn = startSequence(FadeIn());
}

void FadeEffect::OnPickEnded(AbilityData*) {
    _isPicking = false;
    eng::CanvasGroup& group = Group();
    group.blocksRaycasts = false;
    const eng::Ref<eng::CanvasGroup> faded(&group);
    // setTarget(this) is what lets killAll and completeAll find this tween.
    eng::tween::alpha(
        world(), [faded] { return faded->alpha; }, [faded](float a) { faded->alpha = a; }, 0.f, kFadeOutDuration)
        .setTarget(this);
}

// From 0 the alpha goes 0.1, 0.19, 0.271 and so on, passing 0.99 after 44 steps. The test comes
// right after the wait, so once a pick has ended no further step is added on top of the fade-out.
eng::Sequence FadeEffect::FadeIn() {
    do {
        eng::CanvasGroup& group = Group();
        group.alpha += (1.f - group.alpha) * kFadeInStep;
        co_await eng::wait::nextFrame();
    } while (_isPicking && Group().alpha < kFadedIn);
}

eng::CanvasGroup& FadeEffect::Group() const {
    if (eng::CanvasGroup* group = _canvasGroup.get()) return *group;
    throw eng::NullReferenceError("null reference: FadeEffect on \"" + object().path() +
                                  "\" needs a CanvasGroup on the same object");
}

}  // namespace bw
