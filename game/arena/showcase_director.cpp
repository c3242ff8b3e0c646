/*
 * Runs the whole showcase from one component, mostly by moving other objects. onStart records the
 * sword arm's rest pose and the bar's starting level, and onUpdate then advances the cameras,
 * swing, health bar, hero, wisp, arc and cards in turn. swingTime_ links the parts: Strike starts
 * it, animateSwing advances and ends it, and walkHero keeps the hero in place while it runs. Most
 * object references may be empty, and the part that needs one is then skipped.
 */
#include "game/arena/showcase_director.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace bw {

using eng::Object;
using eng::Transform;

namespace {

constexpr int kShownPriority = 20;
constexpr int kWaitingPriority = 10;
// Makes 29 points, as both ends are included.
constexpr int kArcSegments = 28;

// The swing, in seconds: wind up, slash across, recover. A flat slash reads best from above.
constexpr float kWindUpEnd = 0.18f;
// The hit lands at this moment, when the blade has finished its sweep.
constexpr float kCutEnd = 0.3f;
constexpr float kSwingEnd = 0.7f;
constexpr float kWindUpYaw = 60.f;    // the blade drawn back to the sword side
constexpr float kCutYaw = -85.f;      // and swept across the front
constexpr float kRaisePitch = -45.f;  // the arm lifts toward level while it swings

// Smoothstep: the slope is zero at both ends, so the swing's phases join without a jerk. An input
// of 0.25 gives 0.0625 * 2.5, about 0.156.
float smooth(float t) {
    t = eng::clamp01(t);
    return t * t * (3.f - 2.f * t);
}

}  // namespace

void ShowcaseDirector::onStart() {
    // The swing is applied on top of this pose, so the arm returns to it exactly.
    if (Object* arm = swordArm.get()) armRest_ = arm->transform().localRotation();
    if (eng::UiImage* fill = foeHealthFill.get()) {
        // The bar drains from its right end; scene data cannot say so (an image's "type" is taken
        // by the component's own).
        fill->type = eng::UiImage::Type::Filled;
        fill->fillMethod = eng::UiImage::FillMethod::Horizontal;
        fill->fillOrigin = 0;
        // Start from the level set in the scene, or the bar would slide toward 1 before any hit.
        foeHealth_ = fill->fillAmount();
    }
    showCamera(0);
}

void ShowcaseDirector::showCamera(int index) {
    if (cameras.empty()) return;
    // Wraps past the end: with two cameras, index 2 shows the first again.
    shownCamera_ = index % static_cast<int>(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i)
        if (eng::VirtualCamera* cam = cameras[i].get())
            cam->priority = static_cast<int>(i) == shownCamera_ ? kShownPriority : kWaitingPriority;
}

void ShowcaseDirector::Strike() {
    // A press during a swing is ignored rather than cutting the swing short.
    if (swingTime_ >= 0.f) return;
    // Zero or more means a swing is running.
    swingTime_ = 0.f;
    hitLanded_ = false;
    // A strike from the button also puts off the next automatic one by a full interval.
    strikeClock_ = 0.f;
}

void ShowcaseDirector::SetTrail(bool on) {
    if (Object* w = wisp.get())
        for (eng::TrailRenderer* trail : w->getComponentsInChildren<eng::TrailRenderer>()) trail->setEmitting(on);
}

void ShowcaseDirector::SetGlow(float intensity) {
    if (eng::PointLight* light = glow.get()) light->setIntensity(std::max(0.f, intensity));
}

void ShowcaseDirector::onUpdate() {
    const float dt = time().deltaTime();
    const float t = static_cast<float>(time().timeSinceSceneLoad());

    cameraClock_ += dt;
    if (cameraSeconds > 0.f && cameraClock_ >= cameraSeconds) {
        // Subtracting keeps the overshoot, so the turns do not drift: 6.02 s against 6 leaves
        // 0.02.
        cameraClock_ -= cameraSeconds;
        showCamera(shownCamera_ + 1);
    }

    strikeClock_ += dt;
    // If the interval is shorter than a swing, Strike refuses and the clock is not reset, so this
    // tries again each frame until the swing ends.
    if (strikeSeconds > 0.f && strikeClock_ >= strikeSeconds) Strike();
    // Comes before walkHero, which reads the swing's state for this frame.
    animateSwing(dt);

    // Drains at 1.2 of the bar per second and refills at half that speed, so a loss of 0.2 takes
    // about 0.17 s.
    if (eng::UiImage* fill = foeHealthFill.get())
        fill->setFillAmount(eng::moveTowards(fill->fillAmount(), foeHealth_, dt * (foeHealth_ > fill->fillAmount() ? 0.6f : 1.2f)));

    walkHero(dt);

    if (Object* w = wisp.get()) {
        // Computed from the total time, not summed per frame, so the path never drifts. At 120
        // degrees a second a lap takes 3 s, with two rises and falls in each.
        const float a = glm::radians(wispDegreesPerSecond * t);
        w->transform().setPosition(wispCentre + glm::vec3(std::sin(a) * wispRadius, 0.25f * std::sin(a * 2.f), std::cos(a) * wispRadius));
    }

    placeArc(t);
    sizeCards();
}

// Left to the late update so that turns made to the camera during onUpdate are already in the
// rotation copied.
void ShowcaseDirector::onLateUpdate() { faceCamera(); }

// Works out yaw and pitch from the time into the swing. At 0.09 s, halfway through the wind-up,
// smooth gives 0.5, so yaw is 30 and pitch -22.5 degrees.
void ShowcaseDirector::animateSwing(float dt) {
    if (swingTime_ < 0.f) return;
    swingTime_ += dt;
    float yaw, pitch;
    if (swingTime_ < kWindUpEnd) {
        const float k = smooth(swingTime_ / kWindUpEnd);
        yaw = kWindUpYaw * k;
        pitch = kRaisePitch * k;
    } else if (swingTime_ < kCutEnd) {
        yaw = eng::lerp(kWindUpYaw, kCutYaw, smooth((swingTime_ - kWindUpEnd) / (kCutEnd - kWindUpEnd)));
        pitch = kRaisePitch;
    } else {
        // Falls from 1 to 0, bringing both angles back to rest together.
        const float k = 1.f - smooth((swingTime_ - kCutEnd) / (kSwingEnd - kCutEnd));
        yaw = kCutYaw * k;
        pitch = kRaisePitch * k;
    }

    // Tested by time passed, outside the phases, so a long frame that skips the recovery still
    // lands its hit, and the flag keeps it to one per swing.
    if (!hitLanded_ && swingTime_ >= kCutEnd) {
        hitLanded_ = true;
        ++strikes_;
        if (eng::ParticleSystem* p = burst.get()) p->play();
        // Down to the last sliver, then the brute recovers, so the bar keeps moving.
        foeHealth_ -= damagePerStrike;
        // With 0.2 per strike from a full bar, the fifth hit brings the health to about zero and
        // sends it back to full.
        if (foeHealth_ < 0.05f) foeHealth_ = 1.f;
    }
    if (swingTime_ >= kSwingEnd) {
        swingTime_ = -1.f;
        yaw = pitch = 0.f;
    }
    // Yaw about the body's vertical through the shoulder, pitch about the arm's own hinge.
    if (Object* arm = swordArm.get())
        arm->transform().setLocalRotation(eng::fromEuler({0.f, yaw, 0.f}) * armRest_ * eng::fromEuler({pitch, 0.f, 0.f}));
}

void ShowcaseDirector::walkHero(float dt) {
    Object* h = hero.get();
    if (!h) return;
    glm::vec2 input = joystick.get() ? joystick->direction() : glm::vec2(0.f);
    // Input is ignored during a swing; the hero turns to the foe instead.
    if (glm::length(input) > 0.f && swingTime_ < 0.f) {
        // Pushing up walks away from the camera, whichever camera is showing.
        glm::vec3 forward = eng::kForward;
        if (auto* renderer = world().module<eng::Renderer>())
            if (eng::Camera* cam = renderer->mainCamera()) forward = eng::safeNormalize(eng::flatten(cam->transform().forward()));
        // A camera looking straight down has no usable flat direction, so world forward stands in.
        if (glm::length(forward) < 0.5f) forward = eng::kForward;
        // The order of the operands matters: swapped, left and right would be mirrored.
        const glm::vec3 right = glm::cross(eng::kUp, forward);
        const glm::vec3 move = (right * input.x + forward * input.y) * heroSpeed;
        glm::vec3 p = h->transform().position() + move * dt;
        // Clamping each axis by itself lets the hero slide along an edge when pushed diagonally.
        p.x = std::clamp(p.x, -arenaHalfSize, arenaHalfSize);
        p.z = std::clamp(p.z, -arenaHalfSize, arenaHalfSize);
        h->transform().setPosition(p);
        turnHero(move, dt);
    } else if (Object* f = foe.get()) {
        turnHero(f->transform().position() - h->transform().position(), dt);
    }
}

// Relies on walkHero having checked that the hero exists.
void ShowcaseDirector::turnHero(glm::vec3 towards, float dt) {
    towards = eng::flatten(towards);
    // Too short to give a direction to look in.
    if (glm::length(towards) < 1e-3f) return;
    Transform& ht = hero->transform();
    // At 540 degrees a second a half turn takes a third of a second.
    ht.setRotation(eng::rotateTowards(ht.rotation(), eng::lookRotation(towards), 540.f * dt));
}

void ShowcaseDirector::placeArc(float t) {
    eng::LineRenderer* line = arc.get();
    Object* target = arcTarget.get();
    Object* h = hero.get();
    if (!line || !h) return;
    // The differing rates on X and Z make the target wander instead of tracing a simple loop.
    if (target) target->transform().setPosition(arcTargetCentre + glm::vec3(2.2f * std::sin(t * 0.7f), 0.f, 1.2f * std::sin(t * 1.1f)));
    // An offset in the hero's own space, so the start of the arc turns with him.
    const glm::vec3 from = h->transform().transformPoint({0.f, 1.3f, 0.4f});
    // Without a target the arc ends 6 units ahead of the hero.
    const glm::vec3 to = target ? target->transform().position() + glm::vec3(0.f, 0.05f, 0.f) : from + h->transform().forward() * 6.f;
    // Sways between 0.8 and 1.0 of arcHeight.
    const float apex = arcHeight * (0.9f + 0.1f * std::sin(t * 2.3f));
    std::vector<glm::vec3> points;
    points.reserve(kArcSegments + 1);
    for (int i = 0; i <= kArcSegments; ++i) {
        const float s = static_cast<float>(i) / kArcSegments;
        glm::vec3 p = from + (to - from) * s;
        // A parabola over the straight line: zero at both ends and the full apex at s = 0.5. With
        // an apex of 2.5, s = 0.25 adds 1.875.
        p.y += 4.f * apex * s * (1.f - s);
        points.push_back(p);
    }
    line->setPoints(std::move(points));
}

void ShowcaseDirector::faceCamera() {
    auto* renderer = world().module<eng::Renderer>();
    eng::Camera* cam = renderer ? renderer->mainCamera() : nullptr;
    if (!cam) return;
    // Copying the view's rotation, instead of aiming at the camera's position, keeps all the bars
    // parallel to the screen.
    const glm::quat view = cam->transform().rotation();
    for (auto& r : facingCamera)
        if (Object* o = r.get()) o->transform().setRotation(view);
}

void ShowcaseDirector::sizeCards() {
    eng::ScrollSnap* view = cards.get();
    if (!view) return;
    const int centred = view->centredIndex();
    const std::vector<Object*> panels = view->panels();
    // Real time, like the view's own snapping, so the cards still settle while paused.
    const float step = time().unscaledDeltaTime() * 3.f;
    for (size_t i = 0; i < panels.size(); ++i) {
        const float want = static_cast<int>(i) == centred ? 1.f : 0.84f;
        Transform& pt = panels[i]->transform();
        // X stands for both axes, which are always set alike below.
        const float s = eng::moveTowards(pt.localScale().x, want, step);
        pt.setLocalScale({s, s, 1.f});
    }
}

BW_REGISTER_COMPONENT(ShowcaseDirector);

}  // namespace bw
