#pragma once
// The wave banner: when a wave starts it reads "Enemies Waves " and the wave's number and fades
// in over 0.5 s; 2 s after it was shown it fades out over 0.5 s. All of it runs on scaled time,
// so slow motion stretches it. Its visibility is the label's alpha; the template starts it
// transparent.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "engine/tween/tween.h"

namespace eng {
class ContentCheck;
class Text;
}  // namespace eng

namespace bw {

class WavesGenerator;

class WavesLabelActivator : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_wavesLabel", &WavesLabelActivator::_wavesLabel);
        f.field("_wavesGenerator", &WavesLabelActivator::_wavesGenerator);
        f.operation("Activate", &WavesLabelActivator::Activate);
        f.operation("Deactivate", &WavesLabelActivator::Deactivate);
        f.check(&WavesLabelActivator::CheckContent);
    }

    static constexpr const char* WavesText = "Enemies Waves ";
    static constexpr float kFadeDuration = 0.5f;  // seconds, each way
    static constexpr float kShownDuration = 2.f;  // seconds from the fade-in to the fade-out

    void onEnable() override;
    void onDisable() override;

    // Shows the banner for wave `numberWave` (counted from 1). Each call starts its own wait, so
    // a second wave within 2 s is faded out by the first one's.
    void Activate(int numberWave);
    void Deactivate();

    void CheckContent(eng::ContentCheck& check) const;

private:
    void OnNextWaveStarted(int index);
    void Fade(float alpha);
    eng::Sequence WaitDeactivate();

    eng::Ref<eng::Text> _wavesLabel;
    eng::Ref<WavesGenerator> _wavesGenerator;
    eng::Tween _fade;
};

}  // namespace bw
