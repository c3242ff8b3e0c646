// The keyboard and gamepad focus: it lives on the top-most navigable canvas with anything to
// focus, moves to the nearest element in the pressed direction, and Confirm presses it.
#include <gtest/gtest.h>

#include "engine/input/bindings.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_snap.h"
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

TEST_F(Focus, ACardOutOfItsScrollViewsSightIsReachedScrolledInAndPressed) {
    eng::Canvas& c = menu(10);
    // A 700 wide view in the middle; cards 200 wide, 40 apart, so with the first centred the
    // second is wholly in sight, the third clipped, the last two beyond the screen's edge.
    eng::Object& view = element("View", &c.object(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {700, 300}, {0, 0}});
    std::vector<eng::Button*> cards;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        auto* card = image(name, &view, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0}}).object().addComponent<eng::Button>();
        card->onClick.add([this, name] { clicked.push_back(name); });
        cards.push_back(card);
    }
    auto* snap = view.addComponent<eng::ScrollSnap>();
    frame();
    ASSERT_EQ(ui.focused(), cards[0]);
    EXPECT_EQ(ui.focusCandidates().size(), 5u) << "the clipped and the off-screen cards too";

    auto centreX = [](eng::Button& b) { return b.rectTransform()->worldCorners()[0].x + 100.f; };
    // Where the view rests after each move: only a card not wholly in sight moves the row.
    const int restsOn[] = {0, 2, 2, 4};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        key(eng::Key::Right);
        for (int f = 0; f < 40; ++f) frame();
        EXPECT_EQ(ui.focused(), cards[static_cast<size_t>(i)]);
        EXPECT_EQ(snap->centredIndex(), restsOn[i - 1]);
        const float x = centreX(*cards[static_cast<size_t>(i)]);
        EXPECT_GE(x - 100.f, 290.f - 0.5f) << "wholly inside the view";
        EXPECT_LE(x + 100.f, 990.f + 0.5f);
    }
    key(eng::Key::Enter);
    EXPECT_EQ(clicked, (std::vector<std::string>{"E"}));

    // A card moved out of sight by a finger's drag is brought back when the focus moves to it.
    snap->jumpToPanel(0);
    frame();
    pad(eng::GamepadButton::DpadLeft);
    for (int f = 0; f < 40; ++f) frame();
    EXPECT_EQ(ui.focused(), cards[3]);
    EXPECT_EQ(snap->centredIndex(), 3);
}

}  // namespace
}  // namespace ui_test
