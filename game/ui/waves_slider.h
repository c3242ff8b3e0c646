#pragma once
// The wave-progress strip, shown for 2 s of real time after each destroyed wave: it fades in,
// its slider moves to the marker of the wave just destroyed, that marker takes the target sprite
// with a pulse, and the strip fades out and hides. The waits run on real time while the fades,
// the slider and the pulse run on scaled time, so under slow motion the strip keeps its length
// and its motion is cut short.
//
// The markers are one per wave, in order, and at least two: the first stands for wave 1 at the
// slider's start, the last for the last wave at its end. The component must not sit on or under
// the strip's object, which it hides.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "engine/ui/ui_image.h"

namespace eng {
class CanvasGroup;
class ContentCheck;
class Slider;
}  // namespace eng

namespace bw {

class WavesGenerator;

class WavesSlider : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_slider", &WavesSlider::_slider);
        f.field("_numbersImages", &WavesSlider::_numbersImages);
        f.field("_targetSprite", &WavesSlider::_targetSprite);
        f.field("_wavesGenerator", &WavesSlider::_wavesGenerator);
        f.field("_canvasGroup", &WavesSlider::_canvasGroup);
        f.check(&WavesSlider::CheckContent);
    }

    static constexpr float kFadeDuration = 0.2f;    // seconds each way
    static constexpr float kMoveDuration = 0.6f;    // seconds of the slider's move
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulseDuration = 0.2f;   // seconds each way
    static constexpr float kMarkerShown = 1.f;      // real seconds from the sprite to the fade-out

    // Slider at 0, strip hidden.
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    void CheckContent(eng::ContentCheck& check) const;

private:
    void OnWaveDestroyed(int numberWave);
    eng::Sequence ShowProgress(int markerIndex);
    void FadeStrip(float alpha);

    eng::Ref<eng::Slider> _slider;
    std::vector<eng::Ref<eng::UiImage>> _numbersImages;
    eng::UiSprite _targetSprite;
    eng::Ref<WavesGenerator> _wavesGenerator;
    eng::Ref<eng::CanvasGroup> _canvasGroup;
};

}  // namespace bw
