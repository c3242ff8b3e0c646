// The chooser's debugging aid logs clicks of its buttons while enabled and the centred panel.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/spells/icon_select.h"
#include "tests/game_spell_throw/throw_fixture.h"

namespace throw_test {
namespace {

class IconSelectTest : public ThrowTest {
protected:
    IconSelectTest() {
        eng::Object* canvas = scene->createObject("Canvas");
        // Kept inactive while it is built, so IconSelect first becomes active with its _scrollSnap
        // field set and the panels in place.
        canvas->setActive(false);
        canvas->addComponent<eng::Canvas>();
        canvas->addComponent<eng::RectTransform>();
        eng::Object& view = eng::createUiObject(*scene, "View", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 300}, {0, 0}});
        // The creation order gives the indices used below: A is 0, B is 1 and C is 2.
        for (const char* name : {"A", "B", "C"}) {
            eng::Object& panel = eng::createUiObject(*scene, name, &view, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0}});
            panel.addComponent<eng::UiImage>();
            buttons.push_back(panel.addComponent<eng::Button>());
        }
        snap = view.addComponent<eng::ScrollSnap>();
        select = canvas->addComponent<bw::IconSelect>();
        // The reference is given as a path of object names, so renaming "Canvas" or "View" above
        // would break it.
        setField(*select, "_scrollSnap", "Canvas/View");
        canvas->setActive(true);
        frames(1);
    }
    // Counts whole lines over the entire log, so results add up through a test.
    long count(const std::string& line) const {
        return std::count(tw->logLines().begin(), tw->logLines().end(), line);
    }

    std::vector<eng::Button*> buttons;
    eng::ScrollSnap* snap = nullptr;
    bw::IconSelect* select = nullptr;
};

TEST_F(IconSelectTest, ClicksAreLoggedOnlyWhileEnabled) {
    buttons[0]->click();
    buttons[2]->click();
    EXPECT_EQ(count("Click"), 2);
    select->setEnabled(false);
    buttons[1]->click();
    EXPECT_EQ(count("Click"), 2);
    // Enabling again has to attach one listener per button: a doubled one would bring the count to
    // 4 instead of 3.
    select->setEnabled(true);
    buttons[1]->click();
    EXPECT_EQ(count("Click"), 3) << "listening again, once";
}

TEST_F(IconSelectTest, SetPanelNumberLogsTheCentredPanel) {
    snap->jumpToPanel(2);
    select->SetPanelNumber();
    EXPECT_EQ(tw->logLines().back(), "2");
    // A different panel from the first call, so the "2" already logged cannot satisfy the second
    // check, which reaches the method by name.
    snap->jumpToPanel(0);
    select->invokeOperation("SetPanelNumber");
    EXPECT_EQ(tw->logLines().back(), "0");
}

}  // namespace
}  // namespace throw_test
