#include "app/desktop_controls.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace app {

void DesktopControls::frame(eng::World& world, eng::Platform* platform) {
    eng::Input& in = world.input();
    if (in.keyDown(eng::Key::Escape)) setPaused(world, !paused_);
    // Tested after Escape, so a frame that both resumes and loses focus ends up paused.
    if (in.focusLostThisFrame() && !paused_) setPaused(world, true);
    if (in.keyDown(eng::Key::F11) && platform) platform->setFullscreen(!platform->fullscreen());
    // Game code may write the time scale while paused (real-time sequences); the pause wins.
    if (paused_) {
        world.time().setTimeScale(0.f);
        // A pause begun without an active scene has no banner yet; this tries again each frame.
        if (!banner_) showBanner(world);
    }
}

void DesktopControls::setPaused(eng::World& world, bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        scaleBeforePause_ = world.time().timeScale();
        world.time().setTimeScale(0.f);
        showBanner(world);
    } else {
        world.time().setTimeScale(scaleBeforePause_);
        // Hidden at once, not only at the frame's end: a press that came with the resume goes to
        // the game beneath it (the joystick), not to a banner on its way out.
        if (auto* b = banner_.get()) {
            b->setActive(false);
            b->destroy();
        }
        banner_.reset();
    }
}

void DesktopControls::showBanner(eng::World& world) {
    eng::Scene* scene = world.activeScene();
    if (!scene) return;
    eng::Object* root = scene->createObject("PausedBanner");
    auto* canvas = root->addComponent<eng::Canvas>();
    canvas->sortOrder = 1000;
    eng::RectSetup r;
    r.anchorMin = {0.f, 0.f};
    r.anchorMax = {1.f, 1.f};
    r.sizeDelta = {0.f, 0.f};
    eng::Object& label = eng::createUiObject(*scene, "Label", root, r);
    auto* text = label.addComponent<eng::Text>();
    text->setText("Paused");
    text->fontSize = 96.f;
    text->alignment = eng::TextAlignment::MiddleCenter;
    banner_ = root;
}

}  // namespace app
