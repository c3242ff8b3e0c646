/*
 * Plays the wave-progress strip as a coroutine driven by the generator's WaveDestroyed event.
 * OnWaveDestroyed shows the strip's object and starts ShowProgress, which fades it in, moves the
 * slider, lights a marker and fades it out again. Slider and marker share one index, the wave
 * number less one. The listener is held only while the component is enabled.
 */
#include "game/ui/waves_slider.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/type_info.h"
#include "engine/tween/tween_kinds.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "game/core/required.h"
#include "game/waves/wave_layout.h"
#include "game/waves/waves_generator.h"

namespace bw {

BW_REGISTER_COMPONENT(WavesSlider);

void WavesSlider::onCreate() {
    Required(*this, _slider, "_slider").setValue(0.f);
    Required(*this, _canvasGroup, "_canvasGroup").object().setActive(false);
}

void WavesSlider::onEnable() {
    if (WavesGenerator* generator = _wavesGenerator.get()) generator->WaveDestroyed.add(this, &WavesSlider::OnWaveDestroyed);
}

void WavesSlider::onDisable() {
    if (WavesGenerator* generator = _wavesGenerator.get())
        generator->WaveDestroyed.remove(this, &WavesSlider::OnWaveDestroyed);
}

void WavesSlider::OnWaveDestroyed(int numberWave) {
    world().log().write(std::to_string(numberWave));
    // Raised while the game flow moves on to the next wave: a fault of the strip is reported and
    // the flow goes on.
    try {
        // Shown before the sequence starts, because the fade only changes the group's alpha.
        // ShowProgress hides the object again as its last step.
        Required(*this, _canvasGroup, "_canvasGroup").object().setActive(true);
        // Waves count from 1 and markers from 0, so wave 3 goes to _numbersImages[2].
        startSequence(ShowProgress(numberWave - 1));
    } catch (const std::exception& e) {
        world().reportError(object().path() + " WavesSlider", e);
    }
}

// The waits add up to 0.2 + 0.6 + 1 + 0.2 = 2 s. The tweens are started but not awaited, so the
// waits after the fades and the slider's move use the same constants as those tweens.
eng::Sequence WavesSlider::ShowProgress(int markerIndex) {
    FadeStrip(1.f);
    co_await eng::wait::realSeconds(kFadeDuration);

    eng::Slider& slider = Required(*this, _slider, "_slider");
    const int last = static_cast<int>(_numbersImages.size()) - 1;
    // Spreads the markers evenly over 0 to 1: with 5 markers, index 2 gives 2 / 4 = 0.5. The clamp
    // holds a wave beyond the last marker at 1, and a list of one or none goes straight to 1
    // instead of dividing by zero or less.
    const float value = last > 0 ? std::clamp(static_cast<float>(markerIndex) / static_cast<float>(last), 0.f, 1.f) : 1.f;
    // The lambdas hold a Ref and test it on each call, so a slider that has gone is skipped.
    eng::Ref<eng::Slider> strip = &slider;
    eng::tween::value(
        world(), [strip] { return strip ? strip->value() : 0.f; },
        [strip](float v) {
            if (strip) strip->setValue(v);
        },
        value, kMoveDuration)
        .setEase(eng::Ease::Linear)
        .setTarget(&slider);
    co_await eng::wait::realSeconds(kMoveDuration);

    // More waves than markers: the strip still shows, with no marker to light.
    if (markerIndex >= 0 && markerIndex <= last) {
        if (eng::UiImage* marker = _numbersImages[static_cast<size_t>(markerIndex)].get()) {
            marker->setSprite(_targetSprite);
            eng::tween::sequence(world())
                .append(eng::tween::scaleTo(marker->object(), kPulseScale, kPulseDuration))
                .append(eng::tween::scaleTo(marker->object(), 1.f, kPulseDuration))
                .setTarget(&marker->object());
        }
    }
    co_await eng::wait::realSeconds(kMarkerShown);

    FadeStrip(0.f);
    co_await eng::wait::realSeconds(kFadeDuration);
    Required(*this, _canvasGroup, "_canvasGroup").object().setActive(false);
}

void WavesSlider::FadeStrip(float alpha) {
    eng::CanvasGroup& group = Required(*this, _canvasGroup, "_canvasGroup");
    eng::Ref<eng::CanvasGroup> strip = &group;
    eng::tween::alpha(
        world(), [strip] { return strip ? strip->alpha : 0.f; },
        [strip](float a) {
            if (strip) strip->alpha = a;
        },
        alpha, kFadeDuration)
        .setTarget(&group);
}

void WavesSlider::CheckContent(eng::ContentCheck& check) const {
    if (!_slider) check.error("_slider is not set");
    if (!_wavesGenerator) check.error("_wavesGenerator is not set");
    if (!_canvasGroup) check.error("_canvasGroup is not set");
    if (_numbersImages.size() < 2) check.error("_numbersImages needs a marker per wave, and at least 2");
    if (const WavesGenerator* generator = _wavesGenerator.get()) {
        const int waves = ActiveWaveCount(*generator);
        if (static_cast<int>(_numbersImages.size()) < waves)
            check.error("_numbersImages has " + std::to_string(_numbersImages.size()) + " markers for " +
                        std::to_string(waves) + " waves: a destroyed wave would have no marker to reach");
    }
    for (size_t i = 0; i < _numbersImages.size(); ++i)
        if (!_numbersImages[i]) check.error("_numbersImages[" + std::to_string(i) + "] is not set");
    // Hiding the strip would disable this component too, and onDisable drops the WaveDestroyed
    // listener, so nothing would show the strip again.
    if (const eng::CanvasGroup* group = _canvasGroup.get(); group && object().isDescendantOf(&group->object()))
        check.error("WavesSlider must not sit on or under the strip it hides (\"" + group->object().path() + "\")");
}

}  // namespace bw
