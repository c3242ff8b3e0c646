/*
 * Drives an on-screen joystick with pointer and key events and checks its axes, its knob and the
 * visibility of its ring. SetUp builds the zone, ring and knob and hands the last two to the
 * Joystick on the zone. A test then sends a press, move or release and runs a frame before reading
 * the stick, because input is handled during the frame. Pointer positions count y downwards from
 * the top of the screen, while the vertical axis and the layout count it upwards, so signs flip
 * between the two.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/joystick.h"
#include "tests/engine_ui/ui_fixture.h"

namespace ui_test {
namespace {

// A 400x400 zone in the bottom-left corner; a ring of radius 100 in its middle, at screen
// (200, 520) (top-left origin); a knob in the ring.
class Stick : public UiFixture {
protected:
    void SetUp() override {
        eng::Canvas& canvas = screenCanvas();
        zone = &element("Zone", &canvas.object(), {{0, 0}, {0, 0}, {0, 0}, {400, 400}, {0, 0}});
        ring = &image("Ring", zone, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0}});
        knob = &image("Knob", &ring->object(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60}, {0, 0}});
        stick = zone->addComponent<eng::Joystick>();
        stick->background = ring->rectTransform();
        stick->handle = knob->rectTransform();
    }
    // Gives the ring's centre in pointer coordinates: the midpoint of two opposite corners, with y
    // flipped against the 720 high screen. At rest the corners are (100, 100) and (300, 300),
    // which gives (200, 520).
    glm::vec2 ringCentre() const {
        auto c = ring->rectTransform()->worldCorners();
        return {(c[0].x + c[2].x) * 0.5f, 720.f - (c[0].y + c[2].y) * 0.5f};
    }

    eng::Object* zone = nullptr;
    eng::UiImage* ring = nullptr;
    eng::UiImage* knob = nullptr;
    eng::Joystick* stick = nullptr;
};

TEST_F(Stick, AxesFromDeflectionWithDeadZoneAndClamp) {
    // Offsets divide by the ring's radius of 100, so 5 and 8 pixels are 0.05 and 0.08 and fall
    // inside the dead zone. Beyond it the value is not rescaled: 50 pixels read as 0.5.
    stick->deadZone = 0.1f;
    frame();
    const glm::vec2 centre{200, 520};
    // A diagonal push is clamped by length, not per axis: (300, -300) becomes (3, 3) with y up,
    // then is shortened to length 1, leaving the square root of a half on each axis.
    const float d = std::sqrt(0.5f);
    const struct {
        glm::vec2 offset;  // screen pixels from the ring's centre (y down)
        glm::vec2 axes;    // horizontal, vertical (up is +)
    } cases[] = {
        {{0, 0}, {0, 0}},        {{5, 0}, {0, 0}},         {{0, -8}, {0, 0}},       {{50, 0}, {0.5f, 0}},
        {{0, -100}, {0, 1}},     {{0, 40}, {0, -0.4f}},    {{300, 0}, {1, 0}},      {{-300, 0}, {-1, 0}},
        {{300, -300}, {d, d}},   {{-150, 150}, {-d, -d}},
    };
    for (const auto& c : cases) {
        // Each case starts with a press at the exact centre, so the deflection comes from the move
        // alone.
        down(centre);
        frame();
        moveTo(centre + c.offset);
        frame();
        EXPECT_TRUE(stick->isPressed());
        EXPECT_NEAR(stick->horizontal(), c.axes.x, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(stick->vertical(), c.axes.y, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_LE(glm::length(stick->direction()), 1.f + 1e-5f);
        up(centre + c.offset);
        frame();
        EXPECT_FALSE(stick->isPressed());
        EXPECT_EQ(stick->direction(), glm::vec2(0.f));
    }
    EXPECT_TRUE(ui.consumedThisFrame()) << "the joystick's release is not a gameplay tap";
}

TEST_F(Stick, KnobFollowsWithinItsRange) {
    // The finger ends 200 pixels right of the centre, which clamps to 1; times the radius of 100
    // and the range of 0.5, the knob stops at 50.
    stick->handleRange = 0.5f;
    frame();
    down({200, 520});
    frame();
    moveTo({400, 520});
    frame();
    EXPECT_EQ(knob->rectTransform()->anchoredPosition(), glm::vec2(50, 0));
    up({400, 520});
    frame();
    EXPECT_EQ(knob->rectTransform()->anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(Stick, FloatingRingAppearsAtThePressAndHidesOnRelease) {
    stick->type = eng::Joystick::Type::Floating;
    frame();
    EXPECT_FALSE(ring->object().activeSelf());
    // The knob is a child of the ring and the zone has no image, so hiding the ring leaves nothing
    // to draw.
    EXPECT_EQ(ui.drawListOf(*ui.rootCanvases()[0])->vertices.size(), 0u);

    down({100, 600});
    frame();
    EXPECT_TRUE(ring->object().activeSelf());
    EXPECT_NEAR(ringCentre().x, 100.f, 1e-3f);
    EXPECT_NEAR(ringCentre().y, 600.f, 1e-3f);
    // The ring is centred on the press itself, so a press without a move has no deflection.
    EXPECT_EQ(stick->direction(), glm::vec2(0.f));
    moveTo({100, 550});
    frame();
    EXPECT_NEAR(stick->vertical(), 0.5f, 1e-4f);
    // Two quads of four vertices each.
    EXPECT_EQ(ui.drawListOf(*ui.rootCanvases()[0])->vertices.size(), 8u) << "ring and knob drawn";

    up({100, 550});
    frame();
    EXPECT_FALSE(ring->object().activeSelf());
    EXPECT_EQ(stick->direction(), glm::vec2(0.f));

    // A press outside the zone does not summon it.
    down({900, 300});
    frame();
    EXPECT_FALSE(ring->object().activeSelf());
    up({900, 300});
    frame();
}

TEST_F(Stick, DynamicRingIsDraggedAlongAndAxesCanBeLocked) {
    stick->type = eng::Joystick::Type::Dynamic;
    stick->axes = eng::Joystick::Axes::Horizontal;
    frame();
    down({200, 600});
    frame();
    moveTo({500, 500});
    frame();
    // The finger goes 300 pixels right and 100 up. The locked axis stays at exactly zero, and the
    // ring trails by its radius: 500 - 100 = 400.
    EXPECT_NEAR(stick->horizontal(), 1.f, 1e-4f);
    EXPECT_EQ(stick->vertical(), 0.f);
    EXPECT_NEAR(ringCentre().x, 400.f, 1e-3f) << "the finger stays on the ring's edge";
    up({500, 500});
    frame();
}

TEST_F(Stick, ArrowKeysDriveItWhileShownAndNotHeld) {
    frame();
    eng::InputEvent right;
    right.type = eng::InputEvent::Type::KeyDown;
    right.key = eng::Key::Right;
    pending.push_back(right);
    // No key-up is sent in this test, so both keys count as held to the end.
    eng::InputEvent upKey = right;
    upKey.key = eng::Key::Up;
    pending.push_back(upKey);
    frame();
    // Two keys at once give a diagonal of length 1, not a full 1 on each axis.
    EXPECT_NEAR(stick->horizontal(), std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(stick->vertical(), std::sqrt(0.5f), 1e-5f);
    // The knob shows the keys too, though no layout changed since the last frame.
    const glm::vec2 knobAt = knob->rectTransform()->anchoredPosition();
    EXPECT_NEAR(knobAt.x, 100.f * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(knobAt.y, 100.f * std::sqrt(0.5f), 1e-3f);
    // Hidden with the HUD (during the cards, say), it steers nothing.
    zone->setActive(false);
    // Read without a frame in between: the direction must follow the zone's active state at once.
    EXPECT_EQ(stick->direction(), glm::vec2(0.f));
    zone->setActive(true);
    stick->keyboardAxes = false;
    EXPECT_EQ(stick->direction(), glm::vec2(0.f));
}

TEST_F(Stick, SwitchingToFloatingHidesTheRingUntilAPressAndBackToFixedPutsItBack) {
    frame();
    const glm::vec2 rest = ring->rectTransform()->anchoredPosition();
    stick->setType(eng::Joystick::Type::Floating);
    // No frame has run since the switch, so setType must hide the ring itself.
    EXPECT_FALSE(ring->object().activeSelf());
    down({100, 650});
    frame();
    EXPECT_TRUE(ring->object().activeSelf());
    EXPECT_NE(ring->rectTransform()->anchoredPosition(), rest) << "the ring came to the thumb";
    // Switched while held: the stick lets go rather than keep a finger it no longer shows.
    stick->setType(eng::Joystick::Type::Fixed);
    EXPECT_FALSE(stick->isPressed());
    EXPECT_TRUE(ring->object().activeSelf());
    EXPECT_EQ(ring->rectTransform()->anchoredPosition(), rest);
    // The finger lifts after the stick has already let go of it; this late release must not hide
    // the fixed ring.
    up({100, 650});
    frame();
    EXPECT_TRUE(ring->object().activeSelf());
}

}  // namespace
}  // namespace ui_test
