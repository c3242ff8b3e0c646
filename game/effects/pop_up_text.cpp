/*
 * Clones, places, colours and retires damage numbers. ShowPopUpText copies a template under its
 * owner and passes the text to SetText, which picks a place from the _setAt stamps of the sibling
 * numbers, so those stamps tie one number to another. The rise, the fade and the end of life are
 * set going in onCreate and need no further calls. ShowAsCritical has to follow SetText, because
 * both write the label's colour.
 */
#include "game/effects/pop_up_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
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
        // localMoveY works in the parent's space, so the parent's world scale is divided out:
        // under a canvas scaled 0.01 the label moves 60 local units to rise 0.6 m. A scale near
        // zero would blow up the division, so kRise is then used as it is.
        const float rise = std::abs(parentScale) > 1e-6f ? kRise / parentScale : kRise;
        eng::tween::localMoveY(labelObject, labelObject.transform().localPosition().y + rise, kLifetime)
            .setEase(eng::Ease::OutQuad);
    }
    // The closures hold a Ref and test it on each call, so a label that goes away mid-fade is not
    // touched.
    eng::Ref<eng::Text> text = label;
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
    label->transform().setRotation(eng::lookRotation(view.forward(), view.up()));
}

void PopUpText::SetText(glm::vec4 colour, const std::string& text) {
    // _offset is added to the current place, so a second call would shift the number again.
    glm::vec3 local = transform().localPosition() + _offset;
    const float jitter = world().random().range(-_randomizeIntensity.x, _randomizeIntensity.x);
    const int neighbours = RecentNeighbours();
    if (neighbours > 0) {
        // One above the other, alternating sides, so each stays readable.
        local.y += static_cast<float>(neighbours % kMaxStack) * kStackStep;
        // With the default 0.6 the shift is 0.3 to 0.6, never near zero. One neighbour gives 0.45
        // up towards +x, two give 0.9 up towards -x, and four wrap to the bottom row, again
        // towards -x.
        local.x += (neighbours % 2 == 1 ? 1.f : -1.f) * std::max(std::abs(jitter), 0.5f * _randomizeIntensity.x);
    } else {
        local.x += jitter;
    }
    transform().setLocalPosition(local);
    _setAt = world().time().time();
    _text->colour = colour;
    _text->setText(text);
}

int PopUpText::RecentNeighbours() const {
    const eng::Object* parent = object().parent();
    if (!parent) return 0;
    const double now = world().time().time();
    int count = 0;
    for (const auto& child : parent->children()) {
        if (child.get() == &object() || child->isDestroying()) continue;
        const PopUpText* other = child->getComponent<PopUpText>();
        if (other && other->_setAt >= 0.0 && now - other->_setAt <= kStackWindow) ++count;
    }
    return count;
}

void PopUpText::ShowAsCritical() {
    _isCritical = true;
    transform().setLocalScale(transform().localScale() * _criticalScale);
    if (eng::Text* label = _text.get()) label->colour = _criticalColour;
}

void PopUpText::SetPosition(glm::vec3 position) { transform().setPosition(position + _offset); }

PopUpText* ShowPopUpText(eng::Object& owner, const eng::Object& source, glm::vec3 position, glm::vec4 colour,
                         const std::string& text) {
    eng::Scene* scene = owner.scene();
    if (!scene || !source.getComponent<PopUpText>()) return nullptr;
    eng::Object* number = scene->instantiate(source, position, glm::quat(1.f, 0.f, 0.f, 0.f), &owner);
    PopUpText* popUp = number->getComponent<PopUpText>();
    try {
        popUp->SetText(colour, text);
    } catch (const std::exception& e) {
        scene->world().reportError(number->path() + " PopUpText.SetText", e);
    }
    // The copy is returned even after SetText has failed, so a non-null result does not promise a
    // filled label.
    return popUp;
}

}  // namespace bw
