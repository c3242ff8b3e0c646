/*
 * Averages the real length of frames over windows of at least kWindow seconds and shows the result
 * on a small canvas in the active scene. Measuring goes on while the counter is hidden, so F3
 * brings up a current reading. The display is made on demand: a scene without the counter's canvas
 * gets a new one on the first frame that shows it.
 */
#include "app/frame_time_counter.h"

#include <cmath>
#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace app {

void FrameTimeCounter::frame(eng::World& world, double realSeconds) {
    if (world.input().keyDown(eng::Key::F3)) shown_ = !shown_;
    sum_ += realSeconds;
    ++count_;
    // The window closes on the first frame that reaches kWindow: 25 frames summing to 0.5 s give a
    // mean of 0.02 s, read as "20.0 ms  50 fps".
    if (sum_ >= kWindow && count_ > 0) {
        const double mean = sum_ / count_;
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.1f ms  %d fps", mean * 1000.0,
                      mean > 0.0 ? static_cast<int>(std::lround(1.0 / mean)) : 0);
        text_ = buffer;
        sum_ = 0.0;
        count_ = 0;
    }
    if (!shown_) {
        // Hidden rather than destroyed, so the same canvas can be shown again.
        if (eng::Object* canvas = canvas_.get()) canvas->setActive(false);
        return;
    }
    show(world);
}

void FrameTimeCounter::show(eng::World& world) {
    eng::Scene* scene = world.activeScene();
    if (!scene) return;
    // The canvas belongs to the scene it was made in, so a change of active scene needs a new one.
    // canvas_ and label_ are replaced together.
    if (!canvas_ || canvas_->scene() != scene) {
        eng::Object* root = scene->createObject("FrameTimeCounter");
        auto* canvas = root->addComponent<eng::Canvas>();
        canvas->sortOrder = 2000;  // over the panels and the pause banner
        eng::RectSetup r;
        // Bottom middle: the top holds the hero's stats, the boss's bar and the attack modes.
        r.anchorMin = {0.5f, 0.f};
        r.anchorMax = {0.5f, 0.f};
        r.pivot = {0.5f, 0.f};
        r.sizeDelta = {260.f, 36.f};
        r.anchoredPosition = {0.f, 6.f};
        eng::Object& label = eng::createUiObject(*scene, "Label", root, r);
        auto* text = label.addComponent<eng::Text>();
        text->fontSize = 24.f;
        text->alignment = eng::TextAlignment::MiddleCenter;
        text->raycastTarget = false;  // never takes a tap
        text->colour = {0.75f, 1.f, 0.6f, 1.f};
        canvas_ = root;
        label_ = text;
    }
    canvas_->setActive(true);
    // The text is set only when the reading has changed, not on each frame.
    if (eng::Text* label = label_.get(); label && label->text != text_) label->setText(text_);
}

}  // namespace app
