#include "game/ui/waves_label_activator.h"

#include <exception>

#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/tween/tween_kinds.h"
#include "engine/ui/text.h"
#include "game/core/required.h"
#include "game/waves/waves_generator.h"

namespace bw {

BW_REGISTER_COMPONENT(WavesLabelActivator);

void WavesLabelActivator::onEnable() {
    if (WavesGenerator* generator = _wavesGenerator.get())
        generator->NextWaveStarted.add(this, &WavesLabelActivator::OnNextWaveStarted);
}

void WavesLabelActivator::onDisable() {
    if (WavesGenerator* generator = _wavesGenerator.get())
        generator->NextWaveStarted.remove(this, &WavesLabelActivator::OnNextWaveStarted);
}

void WavesLabelActivator::OnNextWaveStarted(int index) {
    // The generator raises this in the middle of making the wave: a fault of the banner is
    // reported, and the wave still comes.
    try {
        Activate(index + 1);
    } catch (const std::exception& e) {
        world().reportError(object().path() + " WavesLabelActivator", e);
    }
}

void WavesLabelActivator::Activate(int numberWave) {
    Required(*this, _wavesLabel, "_wavesLabel").setText(WavesText + std::to_string(numberWave));
    Fade(1.f);
    startSequence(WaitDeactivate());
}

void WavesLabelActivator::Deactivate() { Fade(0.f); }

void WavesLabelActivator::Fade(float alpha) {
    eng::Text& label = Required(*this, _wavesLabel, "_wavesLabel");
    eng::Ref<eng::Text> text = &label;
    // One fade at a time: the newer one starts from where the older one got to.
    _fade.kill();
    _fade = eng::tween::fadeColour(
                world(), [text] { return text ? text->colour : glm::vec4(0.f); },
                [text](glm::vec4 colour) {
                    if (text) text->colour = colour;
                },
                alpha, kFadeDuration)
                .setTarget(&label);
}

eng::Sequence WavesLabelActivator::WaitDeactivate() {
    co_await eng::wait::seconds(kShownDuration);
    Deactivate();
}

void WavesLabelActivator::CheckContent(eng::ContentCheck& check) const {
    if (!_wavesLabel) check.error("_wavesLabel is not set");
    if (!_wavesGenerator) check.error("_wavesGenerator is not set");
}

}  // namespace bw
