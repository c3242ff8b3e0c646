/*
 * Checks a scroll view that comes to rest with one panel in its centre: layout, dragging,
 * snapping, and adding or removing panels. SetUp builds three panels, attaches ScrollSnap and logs
 * its two events as text in the order they come. A release fixes the target index, the following
 * frames move the view there, and the centred event comes at the end, so tests call settle()
 * before they check final positions or that event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_snap.h"
#include "tests/engine_ui/ui_fixture.h"

namespace ui_test {
namespace {

// A 600x300 view centred on screen holding 200x200 panels 40 apart: panel i rests 240 * i
// right of the view's centre when panel 0 is centred.
class Scroll : public UiFixture {
protected:
    void SetUp() override {
        eng::Canvas& canvas = screenCanvas();
        canvasObject = &canvas.object();
        eng::Object* templates = scene.createObject("Templates");
        // The template sits under an inactive object outside the canvas, so it does not show up
        // itself and serves only as the source for added panels.
        templates->setActive(false);
        cardTemplate = &image("Card", templates, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0}}).object();

        view = &element("View", canvasObject, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 300}, {0, 0}});
        // The panels exist before ScrollSnap is attached, which then takes the view's children as
        // its list.
        for (const char* name : {"A", "B", "C"}) {
            // Panels may come with any anchors: the view lays them out from its centre.
            image(name, view, {{0, 0}, {0, 0}, {0, 1}, {200, 200}, {0, 0}});
        }
        snap = view->addComponent<eng::ScrollSnap>();
        // Listeners go in before the first frame, so an event raised by the initial layout would
        // be caught; the first test checks that there is none.
        snap->onDragEnded.add([this] { events.push_back("drag ended"); });
        snap->onPanelCentred.add([this](int i) { events.push_back("centred " + std::to_string(i)); });
        frame();
    }
    // Where panel `i` is drawn: its centre in screen pixels (x).
    float panelScreenX(const std::string& name) {
        eng::Object* p = view->find(name);
        return p->getComponent<eng::RectTransform>()->worldCorners()[0].x + 100.f;
    }
    // The default of 60 frames has to outlast each snap in these tests; a slower snap would need a
    // larger count.
    void settle(int frames = 60) {
        for (int i = 0; i < frames; ++i) frame();
    }

    eng::Object* canvasObject = nullptr;
    eng::Object* cardTemplate = nullptr;
    eng::Object* view = nullptr;
    eng::ScrollSnap* snap = nullptr;
    std::vector<std::string> events;
};

TEST_F(Scroll, PanelsAreLaidOutSideBySideFromTheCentredOne) {
    EXPECT_EQ(snap->panelCount(), 3);
    EXPECT_EQ(snap->centredIndex(), 0);
    EXPECT_NEAR(panelScreenX("A"), 640.f, 1e-3f);
    EXPECT_NEAR(panelScreenX("B"), 880.f, 1e-3f);
    EXPECT_NEAR(panelScreenX("C"), 1120.f, 1e-3f);
    EXPECT_TRUE(events.empty());

    // Drawn and hit only inside the view.
    const eng::DrawList2D& list = *ui.drawListOf(*canvasObject->getComponent<eng::Canvas>());
    ASSERT_FALSE(list.commands.empty());
    // The view spans 340 to 940 across and 210 to 510 down. The clip holds left, top, width and
    // height.
    EXPECT_EQ(list.commands.back().clipRect, glm::vec4(340, 210, 600, 300));
    // B spans 780 to 980, so x = 960 is on the panel but past the view's right edge at 940.
    EXPECT_EQ(ui.raycast({900, 360}).object, view->find("B"));
    EXPECT_EQ(ui.raycast({960, 360}).object, nullptr);
}

TEST_F(Scroll, ADragSnapsToTheNearestPanelAndRaisesPanelCentred) {
    // The cases run in order, each starting where the last one ended. Panels rest at 0, 240 and
    // 480, with midpoints 120 and 360. From 0 a drag of 200 passes 120 and goes to 1; from 240 a
    // drag of 100 reaches about 340 and returns to 1; 260 back leads to 0. The flick covers only
    // 60, short of the midpoint, and gets to 1 by its speed of 30 pixels a frame.
    const struct {
        const char* gesture;
        float dragX;  // screen pixels, negative drags to the left
        int steps;    // frames the drag takes
        int centred;
    } cases[] = {
        {"slow drag past half a panel", -200.f, 20, 1},
        {"slow drag short of half a panel", -100.f, 20, 1},
        {"slow drag back over one panel", 260.f, 20, 0},
        {"flick a short way", -60.f, 2, 1},
        {"drag beyond the last panel", -1000.f, 30, 2},
    };
    for (const auto& c : cases) {
        events.clear();
        dragAcross({640, 360}, {640 + c.dragX, 360}, c.steps);
        // The target is known at the release, before the view has moved there.
        EXPECT_EQ(snap->centredIndex(), c.centred) << c.gesture;
        settle();
        // The centred event comes even when the view returns to the panel it left, as in the
        // second case.
        EXPECT_EQ(events, (std::vector<std::string>{"drag ended", "centred " + std::to_string(c.centred)})) << c.gesture;
        EXPECT_NEAR(snap->scrollPosition(), 240.f * static_cast<float>(c.centred), 1e-3f) << c.gesture;
        EXPECT_FALSE(snap->isSnapping());
    }
    EXPECT_NEAR(panelScreenX("C"), 640.f, 1e-3f);
}

TEST_F(Scroll, ButtonsOnPanelsClickOnATapAndScrollOnADrag) {
    auto* card = view->find("A")->addComponent<eng::Button>();
    int clicks = 0;
    card->onClick.add([&] { ++clicks; });
    frame();

    tap({640, 360});
    EXPECT_EQ(clicks, 1);
    // A tap does not move far enough to be a drag, so the view raises neither of its events.
    EXPECT_TRUE(events.empty());

    dragAcross({640, 360}, {440, 360}, 20);
    EXPECT_EQ(clicks, 1) << "the drag went to the view";
    EXPECT_FALSE(card->isPressed()) << "the card's press was cancelled";
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"drag ended", "centred 1"}));
}

TEST_F(Scroll, SnapsWhileTheGameIsPaused) {
    tw->time().setTimeScale(0.f);
    dragAcross({640, 360}, {440, 360}, 20);
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"drag ended", "centred 1"}));
    EXPECT_NEAR(panelScreenX("B"), 640.f, 1e-3f);

    // On scaled time it would wait for the game.
    snap->useUnscaledTime = false;
    snap->goToPanel(2);
    settle();
    // Sixty frames have passed with game time standing still, so the snap is still pending. It
    // finishes once the scale is back at 1.
    EXPECT_TRUE(snap->isSnapping());
    tw->time().setTimeScale(1.f);
    settle();
    EXPECT_EQ(events.back(), "centred 2");
}

TEST_F(Scroll, AddingAtTheFrontAndRemovingKeepTheCentredPanel) {
    // Unlike goToPanel(), this moves without a snap and raises no event; the empty log checked
    // further down depends on it.
    snap->jumpToPanel(1);  // B
    frame();
    eng::Object* front = snap->addPanelAtFront(*cardTemplate);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(snap->panels(), (std::vector<eng::Object*>{front, view->find("A"), view->find("B"), view->find("C")}));
    // The new panel takes index 0 and pushes B from 1 to 2. The index moves along with the panel
    // so that the view stays put.
    EXPECT_EQ(snap->centredIndex(), 2);
    frame();
    EXPECT_NEAR(panelScreenX("B"), 640.f, 1e-3f);
    // Two places left of the centre is 2 * 240 = 480.
    EXPECT_NEAR(front->getComponent<eng::RectTransform>()->worldCorners()[0].x + 100.f, 640.f - 480.f, 1e-3f);

    ASSERT_TRUE(snap->removePanelAt(0));
    // front is read right after the removal and not used again once later frames have run.
    EXPECT_FALSE(front->activeSelf()) << "a removed panel is hidden at once";
    EXPECT_EQ(snap->centredIndex(), 1);
    settle(5);
    EXPECT_NEAR(panelScreenX("B"), 640.f, 1e-3f);
    EXPECT_TRUE(events.empty()) << "the centred panel did not change";

    // Removing the centred panel slides its neighbour in.
    eng::Object* c = view->find("C");
    // C is looked up before this call so that it can be compared with what ends up at index 1. The
    // index stays 1 but now means C, so unlike the removal before it, this one slides the view and
    // raises an event.
    ASSERT_TRUE(snap->removePanelAt(1));
    EXPECT_EQ(snap->centredIndex(), 1);
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"centred 1"}));
    EXPECT_EQ(snap->panels()[1], c);
    EXPECT_NEAR(panelScreenX("C"), 640.f, 1e-3f);

    // Indices past either end are refused with false and do not disturb the list.
    EXPECT_FALSE(snap->removePanelAt(5));
    EXPECT_FALSE(snap->removePanelAt(-1));
    while (snap->panelCount() > 0) snap->removePanelAt(0);
    // -1 stands for no panel. Emptying the view raises no event, so the log keeps its single
    // entry.
    EXPECT_EQ(snap->centredIndex(), -1);
    settle(3);
    EXPECT_EQ(events.size(), 1u);

    // The first panel added to an empty view is centred.
    snap->addPanelAtBack(*cardTemplate);
    EXPECT_EQ(snap->centredIndex(), 0);
}

// A view that sits under a hidden panel is created only when the panel is first shown; panels
// added before that must not be listed twice.
TEST_F(Scroll, PanelsAddedBeforeAHiddenViewIsCreatedAreListedOnce) {
    eng::Object* hidden = scene.createObject("Hidden", canvasObject);
    hidden->setActive(false);
    eng::Object* lateView = &element("LateView", hidden, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 300}, {0, 0}});
    image("Existing", lateView, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0}});
    auto* lateSnap = lateView->addComponent<eng::ScrollSnap>();
    // The parent is still inactive, so the component has to accept a panel before its creation has
    // run. When the view is shown and gathers its children, this panel is already among them.
    eng::Object* added = lateSnap->addPanelAtFront(*cardTemplate);
    ASSERT_NE(added, nullptr);

    hidden->setActive(true);
    frame();
    // The added panel comes first because it was put at the front, although Existing was made
    // earlier.
    EXPECT_EQ(lateSnap->panels(), (std::vector<eng::Object*>{added, lateView->find("Existing")}));
}

}  // namespace
}  // namespace ui_test
