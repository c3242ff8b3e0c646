/*
 * Checks where rectangles land and what is drawn for them, on screen canvases of several sizes and
 * on one in the world. A test builds canvases and elements through UiFixture, runs a frame so the
 * layout is worked out, then reads corners, raycasts or draw lists. Three measures are in play and
 * must not be mixed: world corners of screen elements are pixels with y up, raycasts and screen
 * draw lists are pixels with y down, and sizes and anchored positions are canvas units, which the
 * scale factor turns into pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine_ui/ui_fixture.h"

namespace ui_test {
namespace {

using eng::RectSetup;

using Layout = UiFixture;

// Compares the bottom-left and top-right corners, indices 0 and 2, which are enough for an
// unrotated rectangle. The tolerance absorbs rounding from the canvas scale.
void expectCorners(const eng::RectTransform& rt, glm::vec2 min, glm::vec2 max) {
    auto c = rt.worldCorners();
    EXPECT_NEAR(c[0].x, min.x, 1e-3f);
    EXPECT_NEAR(c[0].y, min.y, 1e-3f);
    EXPECT_NEAR(c[2].x, max.x, 1e-3f);
    EXPECT_NEAR(c[2].y, max.y, 1e-3f);
}

// A RectSetup lists the lower anchor, upper anchor, pivot, size and position. The size is added to
// the span between the anchors, so it is the full size when they coincide and a margin, often
// negative, when they are apart.
TEST_F(Layout, AnchorsPivotAndSizePlaceRectsAtTwoScreenSizes) {
    eng::Canvas& canvas = screenCanvas({1280.f, 720.f});
    // Pinned 20 px in from the top-right corner.
    auto& corner = element("Corner", &canvas.object(), {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -10}});
    // Stretched over the bottom half with a 20/10 margin.
    auto& band = element("Band", &canvas.object(), {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {-40, -20}, {0, 0}});
    // A child centred in the band, offset right.
    auto& inner = element("Inner", &band, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}, {100, 0}});

    frame();
    auto* cornerRt = corner.getComponent<eng::RectTransform>();
    auto* bandRt = band.getComponent<eng::RectTransform>();
    auto* innerRt = inner.getComponent<eng::RectTransform>();
    // Corner: the right edge is 1280 - 20 = 1260 and the top 720 - 10 = 710, less 200x100. Band:
    // an area of 1280x360 shrinks by 40x20 around its centre (640, 180). Inner: its pivot is its
    // own bottom-left, placed 100 right of that centre, at (740, 180).
    expectCorners(*cornerRt, {1060, 610}, {1260, 710});
    expectCorners(*bandRt, {20, 10}, {1260, 350});
    expectCorners(*innerRt, {740, 180}, {750, 190});

    // A 1.5x screen scales the canvas: same layout in canvas units, 1.5x in pixels.
    ui.setScreenSize({1920.f, 1080.f});
    frame();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.5f);
    expectCorners(*cornerRt, {1590, 915}, {1890, 1065});
    expectCorners(*bandRt, {30, 15}, {1890, 525});
    expectCorners(*innerRt, {1110, 270}, {1125, 285});
    // Positions are kept in canvas units, so the bigger screen leaves them untouched.
    EXPECT_EQ(cornerRt->anchoredPosition(), glm::vec2(-20, -10));
}

TEST_F(Layout, ScreenFollowsTheWindow) {
    eng::Canvas& canvas = screenCanvas({1280.f, 720.f});
    auto& corner = image("Corner", &canvas.object(), {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0}});
    frame();
    EXPECT_EQ(ui.screenSize(), eng::UiModule::kDefaultScreenSize);
    // The size arrives as an input event here instead of through setScreenSize, so it takes effect
    // in the frame that handles it.
    eng::InputEvent resize;
    resize.type = eng::InputEvent::Type::Resize;
    resize.size = {640, 360};
    pending.push_back(resize);
    frame();
    EXPECT_EQ(ui.screenSize(), glm::vec2(640, 360));
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    // At half scale the 100 unit image covers 50 pixels, x from 590 to 640 and the top 50 rows, so
    // 620 hits it and 560 misses.
    EXPECT_EQ(ui.raycast({620, 20}).object, &corner.object());
    EXPECT_EQ(ui.raycast({560, 20}).object, nullptr);
}

// With match 0 the width ratio decides, with 1 the height ratio. Half way is the geometric mean of
// the two, not the average: the square root of 0.667 * 0.948 is about 0.795.
TEST_F(Layout, CanvasScaleBlendsWidthAndHeightByMatch) {
    struct Case {
        float match;
        float expected;
    } cases[] = {
        {0.f, 1280.f / 1920.f},
        {1.f, 1024.f / 1080.f},
        {0.5f, std::sqrt((1280.f / 1920.f) * (1024.f / 1080.f))},
    };
    ui.setScreenSize({1280.f, 1024.f});
    for (const Case& c : cases) {
        eng::Canvas& canvas = screenCanvas({1920.f, 1080.f}, c.match);
        frame();
        EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-5f) << "match " << c.match;
        // Whatever the scale, size times scale must fill the screen. At match 0 the canvas is
        // 1920x1536 units, and 1536 * 2/3 = 1024.
        EXPECT_NEAR(canvas.size().x * canvas.scaleFactor(), 1280.f, 1e-2f);
        EXPECT_NEAR(canvas.size().y * canvas.scaleFactor(), 1024.f, 1e-2f);
        EXPECT_EQ(canvas.pixelSize(), glm::vec2(1280.f, 1024.f));
    }
}

// One canvas whose scale settings change after it was read: every read follows the fields now.
TEST_F(Layout, CanvasScaleFollowsItsSettingsAfterItWasRead) {
    ui.setScreenSize({1280.f, 1024.f});
    eng::Canvas& canvas = screenCanvas({1920.f, 1080.f}, 0.f);
    frame();
    EXPECT_NEAR(canvas.scaleFactor(), 1280.f / 1920.f, 1e-5f);
    const struct {
        const char* change;
        std::function<void()> apply;
        float expected;
    } steps[] = {
        {"match", [&] { canvas.match = 1.f; }, 1024.f / 1080.f},
        {"reference", [&] { canvas.referenceResolution = {640.f, 400.f}; }, 1024.f / 400.f},
        {"fit", [&] { canvas.scaleMode = eng::CanvasScaleMode::FitToScreen; }, 1280.f / 640.f},
        {"constant", [&] { canvas.scaleMode = eng::CanvasScaleMode::ConstantPixelSize; }, 1.f},
        {"back", [&] { canvas.scaleMode = eng::CanvasScaleMode::ScaleWithScreenSize; }, 1024.f / 400.f},
    };
    // The steps add up on one canvas, so their order matters: the last one returns to 1024/400 =
    // 2.56 because match 1 and the smaller reference are still set. Fit takes the smaller of the
    // two ratios, 2 rather than 2.56.
    for (const auto& s : steps) {
        s.apply();
        // Read before the frame on purpose: a changed setting must show at once, not after the
        // next layout.
        EXPECT_NEAR(canvas.scaleFactor(), s.expected, 1e-5f) << s.change;
        frame();
        EXPECT_NEAR(canvas.size().y * canvas.scaleFactor(), 1024.f, 1e-2f) << s.change;
    }
}

// A screen canvas stays on the screen in pixels whatever moves it or what it sits under: a
// script's move, a scaled or moved parent, a new parent.
TEST_F(Layout, ScreenCanvasIsPlacedAgainAfterAnythingMovesIt) {
    eng::Canvas& canvas = screenCanvas();
    auto& corner = image("Corner", &canvas.object(), {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0}});
    eng::Object* holder = scene.createObject("Holder");
    eng::Object* other = scene.createObject("Other");
    other->transform().setLocalScale(glm::vec3(4.f));
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"moved", [&] { canvas.transform().setPosition({5, 5, 0}); }},
        {"parented", [&] { canvas.object().setParent(holder); }},
        {"parent scaled", [&] { holder->transform().setLocalScale(glm::vec3(2.f)); }},
        {"parent moved", [&] { holder->transform().setPosition({-300, 40, 7}); }},
        {"parent changed", [&] { canvas.object().setParent(other); }},
    };
    frame();
    // Steps build on each other: the holder is still scaled by 2 when it is moved, and the last
    // parent is scaled by 4.
    for (const auto& s : steps) {
        s.apply();
        frame();
        // The canvas must come back to the middle of the 1280x720 screen, with a world scale of 1
        // despite its parent's.
        EXPECT_NEAR(glm::distance(canvas.transform().position(), glm::vec3(640, 360, 0)), 0.f, 1e-3f) << s.change;
        EXPECT_NEAR(canvas.transform().lossyScale().x, 1.f, 1e-5f) << s.change;
        // Ten pixels in from the top-right corner, inside the image, which shows that hit tests
        // follow the canvas back.
        EXPECT_EQ(ui.raycast({1270, 10}).object, &corner.object()) << s.change;
    }
}

// A landscape layout fitted to the screen: corner pieces stay on every screen, side by side and
// apart, however narrow it is.
TEST_F(Layout, AFittedCanvasKeepsTheWholeLayoutOnScreensOfEveryShape) {
    const struct {
        glm::vec2 screen;
        float expected;
    } cases[] = {{{1280, 720}, 1.f}, {{2400, 1080}, 1.5f}, {{720, 1280}, 0.5625f}, {{1024, 768}, 0.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
        // The expected scale is the smaller ratio. For 2400x1080 that is min(1.875, 1.5) = 1.5;
        // for 720x1280 it is min(0.5625, 1.78) = 0.5625.
        ui.setScreenSize(c.screen);
        eng::Canvas& canvas = screenCanvas({1280.f, 720.f});
        canvas.scaleMode = eng::CanvasScaleMode::FitToScreen;
        auto& left = element("Left", &canvas.object(), {{0, 1}, {0, 1}, {0, 1}, {330, 84}, {20, -18}});
        auto& right = element("Right", &canvas.object(), {{1, 1}, {1, 1}, {1, 1}, {376, 72}, {-20, -18}});
        frame();
        EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-5f);
        const auto l = left.getComponent<eng::RectTransform>()->worldCorners();
        const auto r = right.getComponent<eng::RectTransform>()->worldCorners();
        EXPECT_GE(l[0].x, 0.f);
        EXPECT_LE(r[2].x, c.screen.x + 1e-3f);
        EXPECT_LE(r[2].y, c.screen.y + 1e-3f);
        // Taking the smaller ratio keeps the canvas at least 1280 units wide, so the left piece
        // ends at 350 and the right one starts no earlier than 1280 - 20 - 376 = 884.
        EXPECT_LT(l[2].x, r[0].x) << "the two corners never overlap";
    }
}

TEST_F(Layout, MovingTheTransformMovesTheAnchoredPosition) {
    eng::Canvas& canvas = screenCanvas();
    auto& card = element("Card", &canvas.object(), {{1, 1}, {1, 1}, {0.5f, 0.5f}, {100, 100}, {-100, -100}});
    auto* rt = card.getComponent<eng::RectTransform>();
    frame();
    // The pivot is the card's centre, so its position is the anchor corner less 100 each way.
    EXPECT_EQ(card.transform().position(), glm::vec3(1180, 620, 0));

    // A tween or a script moves the object in screen pixels...
    card.transform().setPosition({640, 360, 0});
    // Worked out with no frame in between: 640 - 1280 = -640 and 360 - 720 = -360.
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-640, -360));
    // ...and the move is kept, relative to the anchor, when the screen changes.
    ui.setScreenSize({1920, 1080});
    frame();
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-640, -360));
    // The centre lies 640 units left of the right edge and the card reaches 50 either way, so its
    // sides are 690 and 590 units from the edge, times the scale of 1.5. The vertical sides follow
    // from 360 in the same way.
    expectCorners(*rt, {1920 - 1.5f * 690, 1080 - 1.5f * 410}, {1920 - 1.5f * 590, 1080 - 1.5f * 310});

    // Setting the size keeps anchors: a stretched element gets its width through sizeDelta.
    rt->setAnchors({0, 0}, {1, 1});
    // Axis 0 is the width. The parent is still 1280 units wide on the 1920 screen, so a width of
    // 300 needs a size delta of -980.
    rt->setSize(0, 300.f);
    EXPECT_FLOAT_EQ(rt->rect().size.x, 300.f);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 300.f - 1280.f);
}

TEST_F(Layout, ScreenListIsInPixelsFromTheTopLeftInHierarchyOrder) {
    eng::Canvas& canvas = screenCanvas();
    canvas.sortOrder = 3;
    const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    auto& parent = image("Parent", &canvas.object(), {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}}, red);
    image("Child", &parent.object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}}, green);
    image("Sibling", &canvas.object(), {{1, 1}, {1, 1}, {1, 1}, {30, 30}, {0, 0}}, blue);
    frame();

    const eng::DrawList2D* list = ui.drawListOf(canvas);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->worldSpace);
    EXPECT_EQ(list->sortOrder, 3);
    // Three quads of four vertices and six indices each.
    ASSERT_EQ(list->vertices.size(), 12u);
    ASSERT_EQ(list->indices.size(), 18u);
    ASSERT_EQ(list->commands.size(), 1u) << "untextured quads share one command";
    EXPECT_EQ(list->commands[0].indexCount, 18u);

    // Parents come before their children, and a child before its parent's next sibling, so the
    // quads start at vertices 0, 4 and 8 in that order.
    EXPECT_EQ(list->vertices[0].colour, red);
    EXPECT_EQ(list->vertices[4].colour, green);
    EXPECT_EQ(list->vertices[8].colour, blue);
    Bounds p = vertexBounds(*list, 0), c = vertexBounds(*list, 4), s = vertexBounds(*list, 8);
    // Layout y runs up and list y runs down, so the parent's top at 20 + 50 = 70 becomes its
    // smallest y, 650. The child is inset by 10 on every side.
    EXPECT_EQ(p.min, glm::vec2(10, 720 - 70));
    EXPECT_EQ(p.max, glm::vec2(110, 720 - 20));
    EXPECT_EQ(c.min, glm::vec2(20, 720 - 60));
    EXPECT_EQ(c.max, glm::vec2(100, 720 - 30));
    EXPECT_EQ(s.min, glm::vec2(1250, 0));
    EXPECT_EQ(s.max, glm::vec2(1280, 30));
}

TEST_F(Layout, CanvasGroupAlphaMultipliesDownTheTree) {
    eng::Canvas& canvas = screenCanvas();
    auto& panel = element("Panel", &canvas.object(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    panel.addComponent<eng::CanvasGroup>()->alpha = 0.5f;
    auto& inner = element("Inner", &panel, {});
    inner.addComponent<eng::CanvasGroup>()->alpha = 0.5f;
    image("Dot", &inner, {}, {1, 1, 1, 0.8f});
    auto& hidden = element("Hidden", &panel, {});
    hidden.addComponent<eng::CanvasGroup>()->alpha = 0.f;
    image("Gone", &hidden, {});
    frame();

    const eng::DrawList2D* list = ui.drawListOf(canvas);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->vertices.size(), 4u) << "a fully transparent group draws nothing";
    // Both groups above the image count: 0.5 * 0.5 = 0.25, times the image's own 0.8, gives 0.2.
    EXPECT_FLOAT_EQ(list->vertices[0].colour.a, 0.8f * 0.25f);
}

TEST_F(Layout, WorldCanvasListsAreInCanvasUnitsWithTheCanvasTransform) {
    eng::Object* o = scene.createObject("HealthBar");
    auto* canvas = o->addComponent<eng::Canvas>();
    canvas->renderMode = eng::CanvasRenderMode::WorldSpace;
    auto* rt = o->addComponent<eng::RectTransform>();
    // In the world the canvas takes its size from this rectangle, not from the screen.
    rt->setSizeDelta({200, 20});
    o->transform().setPosition({3, 2, 1});
    o->transform().setLocalScale(glm::vec3(0.01f));
    // The left half: a bar at 50 %.
    image("Fill", o, {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    frame();

    const eng::DrawList2D* list = ui.drawListOf(*canvas);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->worldSpace);
    EXPECT_EQ(list->transform, o->transform().localToWorld());
    Bounds b = vertexBounds(*list, 0);
    // List coordinates start at the canvas's centre, so 200x20 units run from -100 to 100 and from
    // -10 to 10; the fill's anchors cover the left half.
    EXPECT_NEAR(b.min.x, -100.f, 1e-3f);
    EXPECT_NEAR(b.max.x, 0.f, 1e-3f);
    EXPECT_NEAR(b.min.y, -10.f, 1e-3f);
    EXPECT_NEAR(b.max.y, 10.f, 1e-3f);
    // Through the list transform the bar's left end is 1 m left of the canvas centre.
    const glm::vec4 worldLeft = list->transform * glm::vec4(b.min.x, 0.f, 0.f, 1.f);
    // The left end is -100 * 0.01 + 3 = 2.
    EXPECT_NEAR(worldLeft.x, 2.f, 1e-4f);
    EXPECT_NEAR(worldLeft.y, 2.f, 1e-4f);
}

TEST_F(Layout, InactiveAndDisabledCanvasesDrawNothing) {
    eng::Canvas& a = screenCanvas();
    eng::Canvas& b = screenCanvas();
    image("A", &a.object(), {});
    image("B", &b.object(), {});
    // The second canvas gets the lower order, so the order of creation alone would give the wrong
    // result.
    b.sortOrder = -1;
    frame();
    ASSERT_EQ(ui.drawLists().size(), 2u);
    EXPECT_EQ(ui.drawLists()[0].canvas.get(), &b) << "lower sort order first";

    // Two ways to vanish are covered: one canvas has its whole object inactive, the other only its
    // component disabled.
    a.object().setActive(false);
    b.setEnabled(false);
    frame();
    EXPECT_TRUE(ui.drawLists().empty());
}

}  // namespace
}  // namespace ui_test
