#pragma once
// Makes a hit character blink: its own material's colour tweens to the target colour and back.
//
// A blink that starts while the last one is still running first jumps that one to its end, so
// two blinks never fight over the colour and the character never stays half white.
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/tween/tween.h"

namespace eng {
class MeshRenderer;
}

namespace bw {

class MaterialColorSwitcher : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_meshRenderer", &MaterialColorSwitcher::_meshRenderer);
        f.field("_targetColor", &MaterialColorSwitcher::_targetColor);
        f.field("_transitionDuration", &MaterialColorSwitcher::_transitionDuration);
        f.field("_blinkCount", &MaterialColorSwitcher::_blinkCount);
        f.operation("SetDieColor", &MaterialColorSwitcher::SetDieColor);
    }

    void Init();         // takes the renderer's own colour as the start colour
    void Blink();        // _blinkCount half-cycles to _targetColor and back over _transitionDuration each
    void SetDieColor();  // fades to _targetColor once

private:
    eng::Tween ColourTween(float duration);

    eng::Ref<eng::MeshRenderer> _meshRenderer;
    glm::vec4 _targetColor{1.f, 1.f, 1.f, 1.f};
    float _transitionDuration = 0.1f;  // seconds
    int _blinkCount = 4;
    // Each renderer owns its material, so the renderer itself stands for the material.
    eng::Ref<eng::MeshRenderer> _material;
    glm::vec4 _startColor{1.f};
    eng::Tween _colourTween;
};

}  // namespace bw
