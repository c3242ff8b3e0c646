/*
 * Runs colour tweens on one renderer, with a single handle so that a new tween first ends the
 * previous one.
 */
#include "game/effects/material_color_switcher.h"

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween_kinds.h"

namespace bw {

BW_REGISTER_COMPONENT(MaterialColorSwitcher);

void MaterialColorSwitcher::Init() {
    _material = _meshRenderer.get();
    _startColor = _meshRenderer->colour();
}

void MaterialColorSwitcher::Blink() {
    _colourTween.complete();
    _colourTween = ColourTween(_transitionDuration);
    // Four yoyo loops go to the target, back, to it and back, ending on the starting colour; an
    // odd count ends on the target.
    if (_blinkCount > 0) _colourTween.setLoops(_blinkCount, eng::LoopType::Yoyo);
}

void MaterialColorSwitcher::SetDieColor() {
    // Killed rather than completed, so the fade starts from the colour shown now.
    _colourTween.kill();
    _colourTween = ColourTween(_transitionDuration);
}

eng::Tween MaterialColorSwitcher::ColourTween(float duration) {
    eng::MeshRenderer& renderer = *_material;  // Init never ran: a configuration error
    // The lambdas hold a Ref, so once the renderer is gone writes do nothing.
    eng::Ref<eng::MeshRenderer> material = &renderer;
    eng::Tween t = eng::tween::colour(
        world(), [material] { return material ? material->colour() : glm::vec4(0.f); },
        [material](glm::vec4 c) {
            if (material) material->setColour(c);
        },
        _targetColor, duration);
    t.setTarget(&renderer);
    return t;
}

}  // namespace bw
