/*
 * Runs one floating number from creation to removal. Creation books the destruction and starts two
 * tweens, a rise and a late fade, while each late update turns the label to match the camera.
 * SetText and SetPosition are called from outside and place the number's own transform. The tweens
 * touch only the label, so the two kinds of movement don't overwrite each other.
 */
#include "game/effects/pop_up_text.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_kinds.h"
#include "engine/ui/text.h"

namespace bw {

BW_REGISTER_COMPONENT(PopUpText);

namespace {

eng::Camera* MainCamera(eng::World& world) {
    eng::Renderer* renderer = world.module<eng::Renderer>();
    return renderer ? renderer->mainCamera() : nullptr;
}

}  // namespace

void PopUpText::onCreate() {
    _camera = MainCamera(world());
    object().destroy(kLifetime);
    StartRiseAndFade();
}

void PopUpText::StartRiseAndFade() {
    eng::Text* label = _text.get();
    if (!label) return;
    eng::Object& labelObject = label->object();
    // The label rises inside the canvas; a label on this very object would fight the placement.
    if (&labelObject != &object()) {
        const eng::Object* parent = labelObject.parent();
        const float parentScale = parent ? parent->transform().lossyScale().y : 1.f;
        // Local units are scaled by the parent, so the rise is divided by that scale: at 0.01, 0.6
        // / 0.01 gives 60 local units. A scale near zero would blow up the division, so the plain
        // rise is used.
        const float rise = std::abs(parentScale) > 1e-6f ? kRise / parentScale : kRise;
        eng::tween::localMoveY(labelObject, labelObject.transform().localPosition().y + rise, kLifetime)
            .setEase(eng::Ease::OutQuad);
    }
    eng::Ref<eng::Text> text = label;
    // Fades to zero alpha after a 1.0 s delay (1.5 - 0.5), ending just as the number is destroyed.
    // The lambdas hold a Ref and test it because the label may go first.
    eng::tween::fadeColour(
        world(), [text] { return text ? text->colour : glm::vec4(0.f); },
        [text](glm::vec4 c) {
            if (text) text->colour = c;
        },
        0.f, kFadeTime)
        .setDelay(kLifetime - kFadeTime)
        .setEase(eng::Ease::Linear)
        .setTarget(label);
}

void PopUpText::onLateUpdate() {
    if (!_camera) _camera = MainCamera(world());
    eng::Camera* camera = _camera.get();
    eng::Text* label = _text.get();
    if (!camera || !label) return;
    const eng::Transform& view = camera->transform();
    // Copies the camera's facing instead of aiming at its position, so labels near the screen edge
    // stay parallel to the view.
    label->transform().setRotation(eng::lookRotation(view.forward(), view.up()));
}

void PopUpText::SetText(glm::vec4 colour, const std::string& text) {
    // Added to the current position, so a second call shifts the number again. The label must be
    // set.
    glm::vec3 local = transform().localPosition() + _offset;
    local.x += world().random().range(-_randomizeIntensity.x, _randomizeIntensity.x);
    transform().setLocalPosition(local);
    _text->colour = colour;
    _text->setText(text);
}

void PopUpText::SetPosition(glm::vec3 position) { transform().setPosition(position + _offset); }

}  // namespace bw
