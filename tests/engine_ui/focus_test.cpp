// The keyboard and gamepad focus: it lives on the top-most navigable canvas with anything to
// focus, moves to the nearest element in the pressed direction, and Confirm presses it.
#include <gtest/gtest.h>

#include "engine/input/bindings.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine_ui/ui_fixture.h"

namespace ui_test {
namespace {

class Focus : public UiFixture {
protected:
    eng::Canvas& menu(int sortOrder) {
        eng::Canvas& c = screenCanvas({1280.f, 720.f});
        c.navigable = true;
        c.sortOrder = sortOrder;
        return c;
    }
    // A 200x60 button centred at `centre` (UI space, origin bottom-left) that counts its clicks.
    eng::Button& button(const char* name, eng::Canvas& canvas, glm::vec2 centre) {
        eng::UiImage& img = image(name, &canvas.object(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 60}, centre});
        auto* b = img.object().addComponent<eng::Button>();
        b->onClick.add([this, name] { clicked.push_back(name); });
        return *b;
    }
    void key(eng::Key k) {
        eng::InputEvent e;
        e.type = eng::InputEvent::Type::KeyDown;
        e.key = k;
        pending.push_back(e);
        frame();
        e.type = eng::InputEvent::Type::KeyUp;
        pending.push_back(e);
        frame();
    }
    void pad(eng::GamepadButton b) {
        eng::InputEvent e;
        e.type = eng::InputEvent::Type::ButtonDown;
        e.button = b;
        pending.push_back(e);
        frame();
        e.type = eng::InputEvent::Type::ButtonUp;
        pending.push_back(e);
        frame();
    }
    std::vector<std::string> clicked;
};

TEST_F(Focus, ArrowsAndDpadMoveToTheNearestElementThatWayAndConfirmPressesIt) {
    eng::Canvas& c = menu(10);
    // A column of three and one to the right of the middle one.
    eng::Button& top = button("Top", c, {640, 500});
    eng::Button& middle = button("Middle", c, {640, 400});
    button("Bottom", c, {640, 300});
    eng::Button& side = button("Side", c, {900, 410});
    frame();
    EXPECT_EQ(ui.focused(), &top) << "the first element takes the focus";
    key(eng::Key::Down);
    EXPECT_EQ(ui.focused(), &middle);
    key(eng::Key::Right);
    EXPECT_EQ(ui.focused(), &side);
    key(eng::Key::Right);
    EXPECT_EQ(ui.focused(), &side) << "nothing further right: the focus stays";
    pad(eng::GamepadButton::DpadLeft);
    EXPECT_EQ(ui.focused(), &middle);
    key(eng::Key::Enter);
    pad(eng::GamepadButton::South);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Middle", "Middle"}));
}

TEST_F(Focus, TheStickMovesTheFocusOncePerPushPastHalfWay) {
    eng::Canvas& c = menu(10);
    button("A", c, {640, 500});
    button("B", c, {640, 400});
    eng::Button& last = button("C", c, {640, 300});
    frame();
    for (float y : {-0.3f, -0.8f, -0.9f, -1.f, 0.f, -1.f}) {
        eng::InputEvent e;
        e.type = eng::InputEvent::Type::Stick;
        e.stick = {0.f, y};
        pending.push_back(e);
        frame();
    }
    EXPECT_EQ(ui.focused(), &last) << "two pushes down, however long each was held";
}

TEST_F(Focus, LivesOnTheTopMostNavigableCanvasAndSkipsWhatCannotBePressed) {
    eng::Canvas& hud = screenCanvas();  // not navigable: its buttons never take the focus
    button("HudButton", hud, {100, 100});
    frame();
    EXPECT_EQ(ui.focused(), nullptr);

    eng::Canvas& low = menu(10);
    eng::Button& lowButton = button("Low", low, {640, 360});
    eng::Canvas& high = menu(20);
    eng::Button& offScreen = button("OffScreen", high, {640, -300});
    eng::Button& disabled = button("Disabled", high, {640, 600});
    disabled.interactable = false;
    frame();
    EXPECT_EQ(ui.focused(), &lowButton) << "the higher menu has nothing that can be pressed";

    eng::Button& shown = button("Shown", high, {640, 200});
    frame();
    EXPECT_EQ(ui.focused(), &shown);
    EXPECT_EQ(ui.focusCandidates(), (std::vector<eng::Selectable*>{&shown}));
    (void)offScreen;
    high.object().setActive(false);
    frame();
    EXPECT_EQ(ui.focused(), &lowButton) << "the menu went away: the focus falls back";
}

TEST_F(Focus, AFocusedSliderStepsAlongItsDirectionAndAToggleFlips) {
    eng::Canvas& c = menu(10);
    eng::UiImage& track = image("Slider", &c.object(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 40}, {640, 500}});
    auto* slider = track.object().addComponent<eng::Slider>();
    slider->setRange(0.f, 2.f);
    slider->setValue(1.f);
    eng::UiImage& box = image("Toggle", &c.object(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {60, 60}, {640, 300}});
    auto* toggle = box.object().addComponent<eng::Toggle>();
    frame();
    ASSERT_EQ(ui.focused(), slider);
    key(eng::Key::Right);
    EXPECT_FLOAT_EQ(slider->value(), 1.2f);
    key(eng::Key::Left);
    key(eng::Key::Left);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    EXPECT_EQ(ui.focused(), slider) << "left and right belong to the slider";
    key(eng::Key::Down);
    ASSERT_EQ(ui.focused(), toggle);
    key(eng::Key::Enter);
    EXPECT_TRUE(toggle->isOn());
    key(eng::Key::Enter);
    EXPECT_FALSE(toggle->isOn());
}

}  // namespace
}  // namespace ui_test
