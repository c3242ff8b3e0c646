/*
 * Turns one finger's offset from a ring, or the input axes while no finger holds it, into a
 * deflection and moves the knob to match. A press claims the stick by storing its pointer id, and
 * drags with other ids are ignored. follow() stores the clamped offset, which direction() then
 * cuts by the dead zone. release() is the shared way out for lifting, cancelling and a change of
 * type.
 */
#include "engine/ui/joystick.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace eng {

glm::vec2 Joystick::direction() const {
    glm::vec2 v = input_;
    if (pointer_ < 0 && keyboardAxes && object().scene() && isActiveAndEnabled()) {
        Input& in = world().input();
        v = {in.axis("Horizontal"), in.axis("Vertical")};
        if (glm::length(v) > 1.f) v = glm::normalize(v);
    }
    if (axes == Axes::Horizontal) v.y = 0.f;
    if (axes == Axes::Vertical) v.x = 0.f;
    // The dead zone cuts without rescaling: at 0.2, a deflection of 0.19 reads 0 and 0.21 still
    // reads 0.21.
    return glm::length(v) < deadZone ? glm::vec2(0.f) : v;
}

float Joystick::radius() const {
    RectTransform* bg = background.get();
    return bg ? bg->rect().size.x * 0.5f : 0.f;
}

void Joystick::setType(Type t) {
    if (t == type) return;
    if (pointer_ >= 0) release();
    type = t;
    RectTransform* bg = background.get();
    // Before onStart the rest position is not yet measured, and onStart hides the ring itself if
    // the type asks for it.
    if (!bg || !isStarted()) return;
    if (!hidesWhenReleased()) bg->setAnchoredPosition(restPosition_);
    bg->object().setActive(!hidesWhenReleased());
}

void Joystick::onStart() {
    if (RectTransform* bg = background.get()) restPosition_ = bg->anchoredPosition();
    if (hidesWhenReleased())
        if (RectTransform* bg = background.get()) bg->object().setActive(false);
}

void Joystick::onDisable() {
    // Only forget the finger here: the hierarchy is being switched off around us.
    pointer_ = -1;
    input_ = glm::vec2(0.f);
}

void Joystick::pointerDown(const PointerEvent& e) {
    if (pointer_ >= 0 || !isInteractive()) return;
    pointer_ = e.pointerId;
    if (hidesWhenReleased())
        if (RectTransform* bg = background.get()) {
            bg->object().setActive(true);
            // The pivot lands on the press, so a ring with a centred pivot starts at zero
            // deflection.
            bg->setPivotWorldPosition(e.position);
        }
    follow(e.position);
}

void Joystick::drag(const PointerEvent& e) {
    if (e.pointerId == pointer_) follow(e.position);
}

void Joystick::pointerUp(const PointerEvent& e) {
    if (e.pointerId == pointer_) release();
}

void Joystick::pointerCancel() { release(); }

void Joystick::follow(glm::vec2 uiPoint) {
    RectTransform* bg = background.get();
    const float r = radius();
    if (!bg || r <= 0.f) return;
    const glm::vec2 fromCentre = bg->worldToLocal(uiPoint) - bg->rect().centre();
    glm::vec2 v = fromCentre / r;
    if (axes == Axes::Horizontal) v.y = 0.f;
    if (axes == Axes::Vertical) v.x = 0.f;
    const float length = glm::length(v);
    if (length > 1.f) {
        if (type == Type::Dynamic) {
            // The ring is dragged along so the finger stays on its edge.
            const glm::vec3 pivot = bg->transform().position();
            // With radius 100 and the finger 150 to the right, this point is at 100, so the ring
            // moves 50 right.
            const glm::vec3 edge = bg->transform().transformPoint(glm::vec3(v / length * r, 0.f) + glm::vec3(bg->rect().centre(), 0.f));
            bg->setPivotWorldPosition(glm::vec2(pivot) + (uiPoint - glm::vec2(edge)));
        }
        v /= length;
    }
    input_ = v;
    layoutParts();
}

void Joystick::release() {
    pointer_ = -1;
    input_ = glm::vec2(0.f);
    if (hidesWhenReleased() && isCreated())
        if (RectTransform* bg = background.get()) bg->object().setActive(false);
    layoutParts();
}

void Joystick::layoutParts() {
    RectTransform* h = handle.get();
    if (!h) return;
    // A held knob shows the raw offset even inside the dead zone. Radius 100, handleRange 0.5 and
    // input 0.6 put it 30 from the centre.
    const glm::vec2 knob = (pointer_ >= 0 ? input_ : direction()) * radius() * handleRange;
    if (h->anchoredPosition() != knob) h->setAnchoredPosition(knob);
}

BW_REGISTER_COMPONENT(Joystick);

}  // namespace eng
