#pragma once
// Drives the showcase scene so that a still frame and a short run both show everything moving:
// the two virtual cameras take turns, the hero strikes the brute (sword swing, hit burst, the
// brute's health bar drains and refills), the throw arc sweeps over its target, a wisp circles
// the shrine leaving its trail, world-space bars turn to the camera, and the joystick walks the
// hero. The HUD's button, toggle and slider call the operations below.
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/render/lights.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/joystick.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/ui_image.h"

namespace bw {

class ShowcaseDirector : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("cameras", &ShowcaseDirector::cameras);
        f.field("cameraSeconds", &ShowcaseDirector::cameraSeconds);
        f.field("hero", &ShowcaseDirector::hero);
        f.field("swordArm", &ShowcaseDirector::swordArm);
        f.field("foe", &ShowcaseDirector::foe);
        f.field("burst", &ShowcaseDirector::burst);
        f.field("strikeSeconds", &ShowcaseDirector::strikeSeconds);
        f.field("foeHealthFill", &ShowcaseDirector::foeHealthFill);
        f.field("damagePerStrike", &ShowcaseDirector::damagePerStrike);
        f.field("arc", &ShowcaseDirector::arc);
        f.field("arcTarget", &ShowcaseDirector::arcTarget);
        f.field("arcTargetCentre", &ShowcaseDirector::arcTargetCentre);
        f.field("arcHeight", &ShowcaseDirector::arcHeight);
        f.field("wisp", &ShowcaseDirector::wisp);
        f.field("wispCentre", &ShowcaseDirector::wispCentre);
        f.field("wispRadius", &ShowcaseDirector::wispRadius);
        f.field("wispDegreesPerSecond", &ShowcaseDirector::wispDegreesPerSecond);
        f.field("glow", &ShowcaseDirector::glow);
        f.field("facingCamera", &ShowcaseDirector::facingCamera);
        f.field("joystick", &ShowcaseDirector::joystick);
        f.field("heroSpeed", &ShowcaseDirector::heroSpeed);
        f.field("arenaHalfSize", &ShowcaseDirector::arenaHalfSize);
        f.field("cards", &ShowcaseDirector::cards);
        f.operation("Strike", &ShowcaseDirector::Strike);
        f.operation("SetTrail", &ShowcaseDirector::SetTrail);
        f.operation("SetGlow", &ShowcaseDirector::SetGlow);
    }

    // Take turns being shown, cameraSeconds each, starting with the first.
    std::vector<eng::Ref<eng::VirtualCamera>> cameras;
    float cameraSeconds = 6.f;

    eng::Ref<eng::Object> hero;
    eng::Ref<eng::Object> swordArm;  // the shoulder pivot the swing turns about its X axis
    eng::Ref<eng::Object> foe;       // what the hero turns to and hits
    eng::Ref<eng::ParticleSystem> burst;
    float strikeSeconds = 2.5f;      // an automatic strike this often
    eng::Ref<eng::UiImage> foeHealthFill;
    float damagePerStrike = 0.2f;

    eng::Ref<eng::LineRenderer> arc;
    eng::Ref<eng::Object> arcTarget;  // moved around arcTargetCentre; the arc lands on it
    glm::vec3 arcTargetCentre{0.f};
    float arcHeight = 2.5f;           // m above the higher end at the apex

    eng::Ref<eng::Object> wisp;       // circles wispCentre, carrying a trail
    glm::vec3 wispCentre{0.f};
    float wispRadius = 1.5f;
    float wispDegreesPerSecond = 120.f;

    eng::Ref<eng::PointLight> glow;
    std::vector<eng::Ref<eng::Object>> facingCamera;  // world canvases kept square to the view

    eng::Ref<eng::Joystick> joystick;
    float heroSpeed = 4.f;            // m/s at full deflection
    float arenaHalfSize = 8.f;        // the hero stays within this of the origin on X and Z

    eng::Ref<eng::ScrollSnap> cards;  // the centred card is shown larger

    void Strike();
    void SetTrail(bool on);
    void SetGlow(float intensity);

    // Index into `cameras` of the one being shown.
    int shownCamera() const { return shownCamera_; }
    int strikeCount() const { return strikes_; }
    float foeHealth() const { return foeHealth_; }

    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

private:
    void animateSwing(float dt);
    void showCamera(int index);
    void walkHero(float dt);
    void turnHero(glm::vec3 towards, float dt);
    void placeArc(float t);
    void faceCamera();
    void sizeCards();

    int shownCamera_ = 0;
    float cameraClock_ = 0.f;
    float strikeClock_ = 0.f;
    int strikes_ = 0;
    float foeHealth_ = 1.f;  // where the bar is heading; the fill eases toward it
    float swingTime_ = -1.f;  // seconds into the running swing; negative while none runs
    bool hitLanded_ = false;
    glm::quat armRest_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace bw
