/*
 * Feeds pointer events to a real World frame by frame and checks what the UI makes of them: what
 * is hit, what counts as a click, and how toggles and sliders answer. The gesture helpers queue
 * events that take effect at the next frame(), so a test queues, steps and only then reads state.
 * Buttons built by button() report into the shared clicks list, whose order shows which of them
 * fired.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine_ui/ui_fixture.h"

namespace ui_test {
namespace {

using eng::RectSetup;

// Counts releases of the primary pointer that the UI did not take: the game's tap.
class TapCounter : public eng::Component {
public:
    int taps = 0;
    // Relies on the UI having settled who owns the release before components update in the same
    // frame.
    void onUpdate() override {
        auto* ui = world().module<eng::UiModule>();
        if (world().input().pointerReleased() && !ui->consumedThisFrame()) ++taps;
    }
};

class Pointer : public UiFixture {
protected:
    Pointer() : canvas(screenCanvas()) {}
    // A button of size `size` centred at list pixel `centre`, counting its clicks.
    eng::Button& button(const char* name, glm::vec2 centre, glm::vec2 size, eng::Object* parent = nullptr) {
        // Anchored to the parent's top-left corner, where UI y points up and list pixels count
        // down, hence the minus: centre {300, 300} becomes position (300, -300).
        auto& img = image(name, parent ? parent : &canvas.object(),
                          {{0, 1}, {0, 1}, {0.5f, 0.5f}, size, {centre.x, -centre.y}});
        auto* b = img.object().addComponent<eng::Button>();
        // No fade, so the tint can be compared exactly after a frame or two.
        b->fadeDuration = 0.f;
        // Keeps the raw name pointer, so pass a string literal or text that outlives the button.
        b->onClick.add([this, name] { clicks.push_back(name); });
        return *b;
    }
    eng::Canvas& canvas;
    std::vector<std::string> clicks;
};

TEST_F(Pointer, TheTopMostElementTakesThePress) {
    button("Back", {300, 300}, {200, 200});
    auto& front = button("Front", {350, 300}, {200, 200});
    // A label over both that does not take the pointer.
    image("Label", &canvas.object(), {{0, 1}, {0, 1}, {0.5f, 0.5f}, {400, 50}, {300, -300}}).raycastTarget = false;
    // Front spans x 250 to 450 and y 200 to 400, so the child, centred on its corner (250, 400),
    // covers 230 to 270 by 380 to 420.
    auto& child = button("Child", {0, 0}, {40, 40}, &front.object());
    child.rectTransform()->setAnchors({0, 0}, {0, 0});  // at Front's bottom-left corner
    frame();

    // Back (200 to 400), Front and the label all cover this point. The label is skipped and the
    // later sibling, Front, wins over Back.
    EXPECT_EQ(ui.raycast({300, 300}).object, &front.object());
    // Back was not kept by reference, so this checks that the object hit is the one holding its
    // own click handler.
    EXPECT_EQ(ui.raycast({220, 300}).object, &ui.raycast({220, 300}).handler->object()) << "only Back lies here";
    tap({300, 300});
    tap({220, 300});
    tap({255, 395});  // Front's bottom-left corner, inside the child drawn after it
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back", "Child"}));
    EXPECT_EQ(ui.raycast({1000, 600}).object, nullptr);
}

TEST_F(Pointer, CanvasGroupsLetThePointerThroughOrLockTheirElements) {
    button("Under", {300, 300}, {200, 200});
    // Stretched over the whole canvas, so its top-left corner is the canvas's and the pixel
    // centres given to button() hold for its children too.
    auto& overlay = element("Overlay", &canvas.object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* group = overlay.addComponent<eng::CanvasGroup>();
    button("Over", {300, 300}, {100, 100}, &overlay).rectTransform()->setAnchors({0, 1}, {0, 1});
    frame();

    tap({300, 300});
    group->interactable = false;
    tap({300, 300});  // lands on the locked button: over UI, but no click
    // tap() ends on the release frame, so a locked element still takes the release.
    EXPECT_TRUE(ui.consumedThisFrame());
    group->blocksRaycasts = false;
    tap({300, 300});  // passes through to the button beneath
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));

    // A higher sort order puts a whole canvas on top.
    eng::Canvas& top = screenCanvas();
    top.sortOrder = 5;
    auto& img = image("Cover", &top.object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    tap({300, 300});
    // Cover has no button, yet it keeps the tap from both buttons below, so the count stays at
    // two.
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(ui.raycast({300, 300}).object, &img.object());
}

TEST_F(Pointer, AClickIsAPressAndReleaseOnTheButtonWithoutADrag) {
    auto& b = button("Play", {640, 360}, {400, 200});
    frame();
    // The button spans x 440 to 840 and y 260 to 460. The wobble moves about 7 pixels and still
    // clicks, while the 40 pixel drag does not, though both of its ends are on the button.
    const struct {
        const char* gesture;
        glm::vec2 press, release;
        bool clicks;
    } cases[] = {
        {"tap", {640, 360}, {640, 360}, true},
        {"small wobble", {640, 360}, {646, 364}, true},
        {"drag inside the button", {600, 360}, {640, 360}, false},
        {"release outside", {640, 360}, {1000, 360}, false},
        {"press outside, release on it", {1000, 360}, {640, 360}, false},
    };
    for (const auto& c : cases) {
        clicks.clear();
        // Each case runs the same five frames: press, three moves, release. For the plain tap the
        // moves stay on the spot.
        dragAcross(c.press, c.release, 3);
        EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u) << c.gesture;
    }

    // The press tints the button while it is held.
    down({640, 360});
    // The first frame delivers the press, the second lets the tint settle.
    frame();
    frame();
    EXPECT_EQ(b.getComponent<eng::UiImage>()->tint(), b.pressedColour);
    up({640, 360});
    frame();
    frame();
    EXPECT_EQ(b.getComponent<eng::UiImage>()->tint(), b.normalColour);

    // The press held for the tint check ended as a click as well, so empty the list before testing
    // the locked button.
    clicks.clear();
    b.interactable = false;
    tap({640, 360});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Pointer, APressOnUiIsNeverAGameplayTap) {
    auto& b = button("Pause", {100, 100}, {100, 100});
    auto* taps = scene.createObject("Game")->addComponent<TapCounter>();
    frame();

    tap({100, 100});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(taps->taps, 0);
    EXPECT_EQ(ui.selected(), &b);

    tap({700, 500});
    EXPECT_EQ(taps->taps, 1);
    EXPECT_EQ(ui.selected(), nullptr) << "a press elsewhere clears the selection";

    // A press that began on UI and ends in the world is still the UI's.
    dragAcross({100, 100}, {700, 500}, 4);
    EXPECT_EQ(taps->taps, 1);

    // A second finger can tap the world while the first holds the button.
    down({100, 100}, 0);
    frame();
    down({700, 500}, 1);
    frame();
    up({700, 500}, 1);
    frame();
    EXPECT_FALSE(ui.consumedThisFrame(1));
    EXPECT_TRUE(ui.consumedThisFrame(0));
    // Ends the first finger's hold, so the hover checks below start with no pointer down.
    up({100, 100}, 0);
    frame();

    // Hovering, and the UI changing under a pointer that stays still (the mouse, then a held
    // finger): each frame looks afresh.
    for (const bool finger : {false, true}) {
        moveTo({100, 100});
        if (finger) down({100, 100});
        frame();
        EXPECT_TRUE(ui.isPointerOverUI()) << finger;
        // No event is queued with this change: the answer has to flip although the pointer never
        // moved.
        b.object().setActive(false);
        frame();
        EXPECT_FALSE(ui.isPointerOverUI()) << finger;
        b.object().setActive(true);
        frame();
        EXPECT_TRUE(ui.isPointerOverUI()) << finger;
        // Lift the finger while it is still on the button, so that the move away is not a drag.
        if (finger) {
            up({100, 100});
            frame();
        }
        moveTo({700, 500});
        frame();
        EXPECT_FALSE(ui.isPointerOverUI()) << finger;
    }
}

TEST_F(Pointer, ToggleGroupKeepsOneOn) {
    auto& groupObject = element("Modes", &canvas.object(), {});
    auto* group = groupObject.addComponent<eng::ToggleGroup>();
    std::vector<eng::Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // Centres lie at x 100, 300 and 500, so a tap at {300, 100} lands on toggle 1.
        auto& img = image("Mode", &canvas.object(), {{0, 1}, {0, 1}, {0.5f, 0.5f}, {100, 100}, {100.f + 200.f * i, -100}});
        auto& check = image("Check", &img.object(), {});
        auto* t = img.object().addComponent<eng::Toggle>();
        t->graphic = &check;
        // The starting state is set silently and before the listener is added, so changes begins
        // empty.
        t->setIsOnWithoutNotify(i == 0);
        t->setGroup(group);
        // The number is captured by value, so each toggle signs its own entries, such as "1+" when
        // toggle 1 goes on.
        t->onValueChanged.add([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    frame();
    auto states = [&] {
        std::string s;
        for (auto* t : toggles) s += t->isOn() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(states(), "100");

    tap({300, 100});
    EXPECT_EQ(states(), "010");
    // The order matters: the toggle that loses its place reports before the new one does.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_FALSE(toggles[0]->graphic->enabled());
    EXPECT_TRUE(toggles[1]->graphic->enabled());

    changes.clear();
    tap({300, 100});
    EXPECT_EQ(states(), "010") << "the last one on stays on";
    EXPECT_TRUE(changes.empty());

    group->allowSwitchOff = true;
    tap({300, 100});
    EXPECT_EQ(states(), "000");
    // The group also rules changes made from code: switching 0 on turns 2 off again.
    toggles[2]->setIsOn(true);
    toggles[0]->setIsOn(true);
    EXPECT_EQ(states(), "100");
}

TEST_F(Pointer, SliderFollowsThePressAndDrag) {
    // The pivot is at the left edge, so the track runs from x 100 to 500. A press at 200 gives
    // (200 - 100) / 400 of the range 0 to 10, which is 2.5.
    auto& track = image("Track", &canvas.object(), {{0, 1}, {0, 1}, {0, 0.5f}, {400, 40}, {100, -200}});
    // Starts with no width: both anchors are at x 0, and the slider widens it by moving anchorMax.
    auto& fill = element("Fill", &track.object(), {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    fill.addComponent<eng::UiImage>();
    auto* slider = track.object().addComponent<eng::Slider>();
    slider->setRange(0.f, 10.f);
    slider->fillRect = fill.getComponent<eng::RectTransform>();
    std::vector<float> values;
    slider->onValueChanged.add([&](float v) { values.push_back(v); });
    frame();

    down({200, 200});  // a quarter along
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    moveTo({400, 210});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    moveTo({900, 200});  // past the end
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
    up({900, 200});
    frame();
    // The release at the last position adds no fourth entry.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10.f}));
    EXPECT_EQ(fill.getComponent<eng::RectTransform>()->anchorMax(), glm::vec2(1, 1));

    slider->setWholeNumbers(true);
    slider->setValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.f);
    frame();
    // The track's quad takes the first four vertices and the fill, drawn after it, the next four.
    // At value 3 the fill is 0.3 * 400 = 120 wide.
    Bounds b = vertexBounds(*ui.drawListOf(canvas), 4);
    EXPECT_NEAR(b.max.x - b.min.x, 120.f, 1e-3f) << "the fill covers 3/10 of the track";
}

TEST_F(Pointer, UiRunsWhileTheGameIsPaused) {
    auto& b = button("Resume", {640, 360}, {200, 100});
    // Brings back the fade that button() switched off.
    b.fadeDuration = 0.2f;
    tw->time().setTimeScale(0.f);
    frame();
    down({640, 360});
    // 15 frames of 1/60 s make 0.25 s, longer than the 0.2 s fade.
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_EQ(b.getComponent<eng::UiImage>()->tint(), b.pressedColour) << "tint fades in real time";
    up({640, 360});
    frame();
    EXPECT_EQ(clicks.size(), 1u);
    // The scale was zero before the first frame, so game time never left its start.
    EXPECT_EQ(tw->time().time(), 0.0);
}

}  // namespace
}  // namespace ui_test
