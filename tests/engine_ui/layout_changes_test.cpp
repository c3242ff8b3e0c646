// The layout is walked again only when something may have moved the rectangles, and headless
// frames build no draw data: these check that nothing a player would see goes stale for it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/graphic.h"
#include "tests/engine_ui/ui_fixture.h"

namespace ui_test {
namespace {

// A graphic that counts the meshes asked of it.
class CountingGraphic : public eng::Graphic {
public:
    template <class F>
    static void declareFields(F& f) {
        // Registers the fields of the base class, since this class adds none that are stored.
        eng::Graphic::declareFields(f);
    }
    int builds = 0;
    // The count goes up before the rectangle is looked up, so a request is counted even when there
    // is no RectTransform to draw.
    void buildMesh(eng::UiMesh& mesh) override {
        ++builds;
        if (auto* rt = rectTransform()) mesh.addRect(rt->rect().min, rt->rect().max(), glm::vec2(0.f), glm::vec2(1.f), drawColour(), 0);
    }
};
BW_REGISTER_COMPONENT(CountingGraphic);

using LayoutChanges = UiFixture;

// The top-right corner of an element in screen pixels (origin bottom-left).
glm::vec2 topRight(const eng::Object& o) {
    // Corners run from bottom-left at index 0 to top-right at index 2.
    const auto c = o.getComponent<eng::RectTransform>()->worldCorners();
    return {c[2].x, c[2].y};
}

TEST_F(LayoutChanges, ChildrenFollowEveryChangeToTheirParentMadeBetweenFrames) {
    // A 200x100 panel centred on a 1280x720 screen; a 20x20 badge pinned in its top-right corner.
    struct Case {
        std::string change;
        std::function<void(eng::RectTransform& panel, eng::Object& badge)> apply;
        glm::vec2 badgeTopRight;
    };
    // The badge is pinned to the panel's top-right corner, so its expected corner is the panel's.
    // Size: 640 + 400/2 = 840 and 360 + 200/2 = 460. Anchors: stretched over the screen, the old
    // size of 200x100 is added to 1280x720, giving 1480x820 around the centre, so 640 + 740 = 1380
    // and 360 + 410 = 770. Screen: everything doubles, so 1280 + 200 = 1480 and 720 + 100 = 820.
    const Case cases[] = {
        {"size", [](eng::RectTransform& p, eng::Object&) { p.setSizeDelta({400, 200}); }, {840, 460}},
        {"pivot", [](eng::RectTransform& p, eng::Object&) { p.setPivot({0, 0}); }, {840, 460}},
        {"anchors", [](eng::RectTransform& p, eng::Object&) { p.setAnchors({0, 0}, {1, 1}); }, {1380, 770}},
        {"width", [](eng::RectTransform& p, eng::Object&) { p.setSize(0, 300); }, {790, 410}},
        {"resized while the badge was hidden",
         [this](eng::RectTransform& p, eng::Object& badge) {
             badge.setActive(false);
             // This frame and the one after the resize run while the badge is hidden, so it misses
             // the change and must catch up once shown again.
             frame();
             p.setSizeDelta({400, 200});
             frame();
             badge.setActive(true);
         },
         {840, 460}},
        {"screen", [this](eng::RectTransform&, eng::Object&) { ui.setScreenSize({2560, 1440}); }, {1480, 820}},
    };
    for (const Case& c : cases) {
        // Each case starts from the same screen, whatever an earlier one set.
        ui.setScreenSize({1280, 720});
        eng::Canvas& canvas = screenCanvas();
        eng::Object& panel = element("Panel", &canvas.object(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
        auto& badge = image("Badge", &panel, {{1, 1}, {1, 1}, {1, 1}, {20, 20}, {0, 0}});
        frame();
        // Nothing changes between the first frame and this one, so the change applied below must
        // be noticed for its own sake and not ride on the set-up.
        frame();
        ASSERT_EQ(topRight(badge.object()), glm::vec2(740, 410)) << c.change;

        c.apply(*panel.getComponent<eng::RectTransform>(), badge.object());
        frame();
        EXPECT_EQ(topRight(badge.object()), c.badgeTopRight) << c.change;
        // Hit tests read the same layout: just inside the badge's corner hits it.
        const glm::vec2 screen = ui.screenSize();
        // Two pixels in from the corner keeps clear of the edge. The raycast takes y from the top,
        // hence the flip: for the size case (838, 458) becomes (838, 262).
        const glm::vec2 inside = c.badgeTopRight - glm::vec2(2.f);
        EXPECT_EQ(ui.raycast({inside.x, screen.y - inside.y}).object, &badge.object()) << c.change;
        // Removed before the next case, so a canvas left on top cannot answer that case's raycast.
        canvas.object().destroy();
        frame();
    }
}

TEST_F(LayoutChanges, NestedCanvasesBecomeRootAndStopBeingRootAsTheTreeChanges) {
    eng::Canvas& outer = screenCanvas();
    eng::Object* inner = scene.createObject("Inner", &outer.object());
    auto* innerCanvas = inner->addComponent<eng::Canvas>();
    eng::Canvas& other = screenCanvas();
    frame();
    EXPECT_FALSE(innerCanvas->isRootCanvas());
    EXPECT_EQ(ui.rootCanvases().size(), 2u) << "the outer canvas and the other one";

    // Only the component is switched off; the object stays active, so the inner canvas is still
    // alive to take over as root.
    outer.setEnabled(false);
    frame();
    EXPECT_TRUE(innerCanvas->isRootCanvas()) << "nothing above it draws now";

    outer.setEnabled(true);
    // Now two canvases deep: other sits under inner, which sits under outer, and only the
    // outermost may count as root.
    other.object().setParent(inner);
    frame();
    EXPECT_FALSE(other.isRootCanvas()) << "moved under a canvas";
    EXPECT_FALSE(innerCanvas->isRootCanvas());
    ASSERT_EQ(ui.rootCanvases().size(), 1u);
    EXPECT_EQ(ui.rootCanvases()[0], &outer);
}

TEST_F(LayoutChanges, HeadlessFramesBuildNoMeshUntilADrawListIsAskedFor) {
    eng::Canvas& canvas = screenCanvas();
    auto* g = element("Counted", &canvas.object(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {0, 0}})
                  .addComponent<CountingGraphic>();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(g->builds, 0) << "nothing draws headless";

    // Asking for the list is what builds the mesh, which is why the count moves from 0 to 1 here.
    const eng::DrawList2D* list = ui.drawListOf(canvas);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(g->builds, 1);
    // A 50x50 element centred on 1280x720 reaches 25 pixels each way: 615 to 665 across and 335 to
    // 385 down.
    const Bounds b = vertexBounds(*list, 0);
    EXPECT_EQ(b.min, glm::vec2(615, 335)) << "pixels from the top-left, as drawn";
    EXPECT_EQ(b.max, glm::vec2(665, 385));
    ui.drawLists();
    EXPECT_EQ(g->builds, 1) << "built once per frame at most";

    // Twice the size reaches 50 pixels from the centre, so the far corner moves to (690, 410).
    g->object().getComponent<eng::RectTransform>()->setSizeDelta({100, 100});
    frame();
    EXPECT_EQ(vertexBounds(*ui.drawListOf(canvas), 0).max, glm::vec2(690, 410)) << "the next frame's list is built anew";
    EXPECT_EQ(g->builds, 2);
}

}  // namespace
}  // namespace ui_test
