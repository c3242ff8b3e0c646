// The finish and game-over panels as the game ships them, with the display a level scene adds:
// shown, their button pulses; a click leaves the level once, however often it is clicked before
// the next scene is there. The finish panel's confetti removes itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/ui/button.h"
#include "game/analytics/analytic_manager.h"
#include "game/analytics/analytics_sink.h"
#include "game/core/data.h"
#include "game/core/game_scene_manager.h"
#include "game/ui/end_display.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/wiring.h"

namespace {

using game_testing::setField;

// The named events sent, by name.
class EventNames : public bw::AnalyticsSink {
public:
    // Keeps just the event's name, in order of arrival, so a test can count how often it was sent
    // whatever else the call carries.
    void Write(const bw::AnalyticsJson& call) override { names.push_back(call.at("event").get<std::string>()); }
    int count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
    std::vector<std::string> names;
};

struct Panel {
    const char* file;
    const char* root;
    // A type name looked up in the type registry by place(), so it must name a registered
    // component derived from bw::EndDisplay.
    const char* display;  // the component the scene adds
};
constexpr Panel kFinish{"templates/ui/finish_panel.json", "FinishPanel", "FinishDisplay"};
constexpr Panel kGameOver{"templates/ui/game_over_panel.json", "GameOverPanel", "GameOverDisplay"};

// The constructor already opens a level, so a test calls place() and then works on the display it
// returns and on button. After another openLevel() the panel has to be placed again, since button
// still points into the world that was dropped.
class EndPanels : public game_testing::GameTest {
protected:
    EndPanels() {
        // Three scenes, so that the level at build index 1 has one to go on to, index 2. They are
        // empty: whatever stands in the level after a load was not put there by the scene file.
        content.write("project.json", R"({"scenes": ["scenes/boot.json", "scenes/one.json", "scenes/two.json"]})");
        for (const char* s : {"scenes/boot.json", "scenes/one.json", "scenes/two.json"}) content.write(s, R"({"objects": []})");
        for (const char* c : {"fonts", "showcase/textures", "data/analytics", "templates/ui/finish_panel.json",
                              "templates/ui/game_over_panel.json", "templates/effects/finish_confetti.json"})
            content.copy(c);
        // Installed before the level opens, so that events sent while it starts find the sink in
        // place.
        bw::AnalyticsSinks::Install(bw::AnalyticsService::NamedEvents, events);
        openLevel();
    }
    ~EndPanels() override {
        // The world goes first, while its sink is still installed; the sink is then taken out
        // because the installation is not tied to this fixture and would last into the next test.
        tw.reset();
        bw::AnalyticsSinks::Install(bw::AnalyticsService::NamedEvents, nullptr);
    }

    // A fresh world (and save record) with the level scene at build index 1: its scene manager
    // on "Level", and "Hero", turned, where the confetti bursts.
    void openLevel() {
        // The old world is dropped before the names are cleared, so nothing it sends on its way
        // out is counted for the new level.
        tw.reset();
        events->names.clear();
        openWorld();
        scene = &(*tw)->createScene("one", 1);

        eng::Object* level = scene->createObject("Level");
        // Held inactive until the references are set, so the components do not start without them.
        level->setActive(false);
        data = level->addComponent<bw::Data>();
        auto* analytics = level->addComponent<bw::AnalyticManager>();
        setField(*analytics, "_namedEventReporter", "data/analytics/named_event_reporter.json");
        setField(*analytics, "_progressionEventReporter", "data/analytics/progression_event_reporter.json");
        auto* manager = level->addComponent<bw::GameSceneManager>();
        setField(*manager, "_analytic", "Level");
        setField(*manager, "_data", "Level");
        level->setActive(true);

        hero = scene->createObject("Hero");
        hero->transform().setPosition({2.f, 0.f, 3.f});
        // A quarter turn about the vertical axis, which lets a test tell an unturned burst from
        // one that took the hero's rotation.
        hero->transform().setRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f)));
        frames(1);
    }

    // The panel placed and given its display, as a level scene does.
    bw::EndDisplay& place(const Panel& panel) {
        eng::Object& root = spawn(panel.file);
        root.setActive(false);
        const std::string name = panel.root;
        // Both displays are handled through their common base, so one function can place either
        // panel.
        auto* display = dynamic_cast<bw::EndDisplay*>(root.addComponent(*eng::TypeRegistry::instance().find(panel.display)));
        setField(*display, "_displayContainer", name + "/Panel");
        setField(*display, "_nextLevelButton", name + "/Panel/Card/NextLevel");
        setField(*display, "_sceneManager", "Level");
        // The confetti fields are set for the finish display alone; the game over is placed
        // without them.
        if (std::string(panel.display) == "FinishDisplay") {
            setField(*display, "_finishParticleTemplate", "templates/effects/finish_confetti.json");
            setField(*display, "_finishParticlePoint", "Hero");
        }
        root.setActive(true);
        frames(1);
        button = scene->find(name + "/Panel/Card/NextLevel")->getComponent<eng::Button>();
        return *display;
    }
    float buttonScale() const { return button->transform().localScale().x; }

    std::shared_ptr<EventNames> events = std::make_shared<EventNames>();
    bw::Data* data = nullptr;
    eng::Object* hero = nullptr;
    eng::Button* button = nullptr;
};

TEST_F(EndPanels, TheFinishPanelShowsAPulsingButtonAndConfettiThatEndsByItself) {
    bw::EndDisplay& display = place(kFinish);
    eng::Object* panel = scene->find("FinishPanel/Panel");
    EXPECT_FALSE(panel->activeSelf()) << "hidden until the level is won";

    display.Enable();
    EXPECT_TRUE(panel->activeSelf());
    const std::vector<eng::Object*> confetti = roots("FinishConfetti");
    ASSERT_EQ(confetti.size(), 1u);
    EXPECT_EQ(confetti[0]->transform().position(), hero->transform().position());
    EXPECT_EQ(confetti[0]->transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f)) << "not turned with the hero";

    // The pulse takes one second, half of it growing to 1.2 and half shrinking back to 1. The
    // samples fall at 0.5 s (1.2), 0.75 s (1.1, halfway down), 1 s (1) and 1.5 s (1.2 again).
    runFor(0.5f);
    EXPECT_NEAR(buttonScale(), 1.2f, 0.01f);
    runFor(0.25f);
    EXPECT_NEAR(buttonScale(), 1.1f, 0.01f);
    runFor(0.25f);
    EXPECT_NEAR(buttonScale(), 1.f, 0.01f);
    runFor(0.5f);
    EXPECT_NEAR(buttonScale(), 1.2f, 0.01f) << "and again";

    // A reference rather than the raw pointer, because it is tested after the object has removed
    // itself. 1.5 s have passed by now, so the next two checks come at 2.5 s and 3.5 s.
    eng::ObjectRef burst = confetti[0];
    runFor(1.f);
    EXPECT_TRUE(burst) << "still falling at 2.5 s";
    runFor(1.f);
    EXPECT_FALSE(burst) << "removed once spent, by 3.5 s";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(EndPanels, AButtonClickedTwiceBeforeTheNextSceneLeavesTheLevelOnce) {
    struct Case {
        Panel panel;
        const char* event;
        int sceneAfter;
        int displayedLevel;
    };
    // From index 1 a win moves on to scene 2 and displays level 2, while a restart stays at 1 for
    // both.
    for (const Case& c : {Case{kFinish, "level_complete", 2, 2}, Case{kGameOver, "restart", 1, 1}}) {
        SCOPED_TRACE(c.panel.display);
        // The finish case has moved the displayed level on to 2; a new record lets the game-over
        // case start from 1.
        openLevel();
        bw::EndDisplay& display = place(c.panel);
        display.Enable();
        button->click();
        button->click();  // a second finger, or an impatient one, in the same frame
        EXPECT_EQ(events->count(c.event), 1);
        // Read before any frame runs: the progress is recorded by the click itself, not by the
        // scene load that follows it.
        EXPECT_EQ(data->GetDisplayedLevelNumber(), c.displayedLevel);
        EXPECT_TRUE(display.IsLeaving());
        // The load waits for this frame, so the display has to be questioned before it.
        frames(1);
        EXPECT_EQ((*tw)->activeSceneIndex(), c.sceneAfter);
        EXPECT_EQ(errors(), 0) << logText();
    }
}

TEST_F(EndPanels, ATapOnTheGameOverButtonPlaysTheLevelAgain) {
    bw::EndDisplay& display = place(kGameOver);
    display.Enable();
    frames(1);  // laid out
    // The card sits 10 px above the centre of the 1280 x 720 screen, the button 86 px above its bottom.
    tap({640.f, 720.f - (360.f + 10.f - 180.f + 86.f)});
    EXPECT_EQ(events->count("restart"), 1);
    // The index was 1 before the tap as well, so it cannot show a reload by itself; the panel's
    // absence does, as it was spawned by the test and is not in the scene file.
    EXPECT_EQ((*tw)->activeSceneIndex(), 1);
    EXPECT_EQ(roots("GameOverPanel").size(), 0u) << "the level was loaded again";
}

TEST_F(EndPanels, ADisabledPanelNoLongerListensToItsButton) {
    bw::EndDisplay& display = place(kFinish);
    display.Enable();
    display.setEnabled(false);
    button->click();
    EXPECT_EQ(events->count("level_complete"), 0);
    // A load would take effect a frame later, so the pending request is checked instead of the
    // active scene.
    EXPECT_FALSE((*tw)->hasPendingSceneLoad());
}

}  // namespace
