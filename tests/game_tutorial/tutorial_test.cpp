// The shipped tutorial played as a player meets it: the move hint until the stick moves, the first
// group with taps off, the respawning swordsman of the base-attack lesson and its finger hint's
// area, the throw lesson's spells and final group with its hint, the finish and the stored flag;
// a completed tutorial passing on at once; and a fall in it, whose panel plays it again.
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/button.h"
#include "game/core/finish_state.h"
#include "game/core/game_facts.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/ui/pause_menu.h"
#include "game/ui/speel_chooser_display.h"
#include "game/ui/tutorial.h"
#include "game/ui/up_finger_animator.h"
#include "game/waves/simple_enemy_spawner.h"
#include "game/waves/spell_group_spawner.h"
#include "tests/game_support/game_test.h"

namespace tutorial_test {
namespace {

using Lesson = bw::Tutorial::TutorialState;

constexpr int kTutorialIndex = 1;  // the first level of the build
// Places for the hero in the shipped scene. The tests count on the finger hint being off at the
// other two and the throw hint being off at kInNeither, so moving a hint's area in the scene means
// checking these again.
constexpr glm::vec3 kInFingerArea{-6.f, 0.f, 2.f};
constexpr glm::vec3 kInThrowArea{6.f, 0.f, -8.f};
constexpr glm::vec3 kInNeither{-8.f, 0.f, -9.f};  // south of the pen

// Drives the shipped scene through object paths, so renaming an object there breaks the tests that
// name it. A test calls open() first. The accessors look their object up afresh on each call,
// which keeps them right after the scene is loaded again.
class TutorialTest : public game_testing::GameTest {
protected:
    void open() {
        openShippedWorld();
        (*tw)->loadSceneNow(kTutorialIndex);
        frames(1);
    }

    // Throws instead of asserting, because a gtest ASSERT needs a function that returns void; the
    // exception fails the test and names the missing path.
    eng::Object& find(const std::string& path) const {
        eng::Object* o = (*tw)->activeScene()->find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool shown(const std::string& path) const { return find(path).activeInHierarchy(); }
    bw::Tutorial& tutorial() const { return *find("Tutorial").getComponent<bw::Tutorial>(); }
    bw::Player& hero() const { return *find("Level/Hero").getComponent<bw::Player>(); }
    bw::PlayerAttacker& attacker() const { return *find("Level/Hero").getComponent<bw::PlayerAttacker>(); }

    void place(glm::vec3 at) {
        hero().transform().setPosition(at);
        // The hero is set down, not walked there; the frames give the hint areas time to notice
        // before the caller looks.
        frames(3);
    }
    // Every shown, living enemy under `path` falls.
    void strikeDown(const std::string& path) {
        for (bw::Enemy* e : find(path).getComponentsInChildren<bw::Enemy>(true))
            if (e->object().activeInHierarchy() && e->Health() > 0.f) {
                bool isDie = false;
                // The damage goes straight to the enemy, without the hero's attack. isDie is there
                // because the call wants it; nothing here reads it.
                e->TryTakeDamage(1e5f, e->transform().position() + glm::vec3(1.f, 0.f, 0.f), isDie, false);
            }
        // One step after the blows, so that the lesson can move on before the caller checks it.
        frames(1);
    }
    // Uses the same test as strikeDown, so a group that is still hidden counts as 0 and a fallen
    // enemy drops out at once.
    int living(const std::string& path) const {
        int n = 0;
        for (bw::Enemy* e : find(path).getComponentsInChildren<bw::Enemy>(true))
            if (e->object().activeInHierarchy() && e->Health() > 0.f) ++n;
        return n;
    }
    // The stick pushed forward for a few frames, then let go.
    void nudgeStick() {
        // An axis keeps its value until its next event, so this one event holds for all five
        // frames and the zero below is needed to let go. It takes playFrames to deliver them;
        // frames() leaves the queue untouched.
        input.stick(0.f, 1.f);
        playFrames(5);
        input.stick(0.f, 0.f);
        playFrames(1);
    }
    void toBaseAttackLesson() {
        nudgeStick();
        // The group is not there yet when the stick is let go; the first test finds it between 1.5
        // and 2.5 s later, hence the limit of 3.
        ASSERT_TRUE(runUntil([&] { return living("Lessons/FirstGroup") == 2; }, 3.f));
        strikeDown("Lessons/FirstGroup");
        ASSERT_EQ(tutorial().CurrentLesson(), Lesson::BaseAttack);
    }
    // Strikes at the pen's swordsman, as taps do, until the lesson moves on.
    bool finishTwoStrikes() {
        // The condition does the playing: runUntil calls it after each frame, and it strikes
        // whenever it can. The result is false if the lesson has not moved on within 30 s of game
        // time.
        return runUntil(
            [&] {
                // Looked at first, so no further strike is started once the lesson is over.
                if (tutorial().CurrentLesson() != Lesson::BaseAttack) return true;
                // A strike is tried only with the swordsman standing and the last attack finished,
                // so none is started while he is away between respawns.
                if (living("Lessons/Training/Spawner") > 0 &&
                    attacker().CurrentAttackState() == bw::PlayerAttacker::AttackState::None)
                    attacker().TryAttack();
                return false;
            },
            30.f);
    }
    std::vector<std::string> lessonsPublished() const {
        std::vector<std::string> names;
        for (const bw::GameFact& f : bw::FactsOf(**tw).Facts())
            if (f.kind == bw::FactKind::LessonReached) names.push_back(f.name);
        return names;
    }
    // Reads the file anew on each call, so lines added since the last call are seen. A file that
    // does not exist gives an empty list.
    std::vector<std::string> namedEvents() const {
        std::vector<std::string> lines;
        std::ifstream in(tw->data.path() / "analytics" / "named-events.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(TutorialTest, LessonsComeInOrderEachWithItsHintAndTheFinishStoresTheFlag) {
    open();
    EXPECT_EQ(tutorial().CurrentLesson(), Lesson::Move);
    EXPECT_TRUE(shown("TutorialHints/MoveHint"));
    for (const char* hint : {"TutorialHints/AutoAttackHint", "TutorialHints/FingerHint", "TutorialHints/ThrowHint"})
        EXPECT_FALSE(shown(hint)) << hint;
    runFor(3.f);
    EXPECT_EQ(tutorial().CurrentLesson(), Lesson::Move) << "standing still teaches nothing";
    EXPECT_TRUE(shown("TutorialHints/MoveHint"));

    // The first movement: taps off, the hint gone; the group a second later, and its own second.
    nudgeStick();
    EXPECT_EQ(tutorial().CurrentLesson(), Lesson::AvtoAttack);
    EXPECT_FALSE(shown("TutorialHints/MoveHint"));
    EXPECT_TRUE(shown("TutorialHints/AutoAttackHint"));
    EXPECT_FALSE(attacker().IsForcedAttackActive());
    // Together with the wait below this brackets the group's arrival: nobody at 1.5 s, both by 2.5
    // s.
    runFor(1.5f);
    EXPECT_EQ(living("Lessons/FirstGroup"), 0);
    ASSERT_TRUE(runUntil([&] { return living("Lessons/FirstGroup") == 2; }, 1.f));

    strikeDown("Lessons/FirstGroup");
    EXPECT_EQ(tutorial().CurrentLesson(), Lesson::BaseAttack);
    EXPECT_TRUE(attacker().IsForcedAttackActive()) << "taps strike again";
    EXPECT_FALSE(shown("TutorialHints/AutoAttackHint"));
    EXPECT_TRUE(find("Lessons/Training/Spawner").getComponent<bw::SimpleEnemySpawner>()->IsSpawning());
    ASSERT_TRUE(runUntil([&] { return living("Lessons/Training/Spawner") == 1; }, 2.f));
    strikeDown("Lessons/Training/Spawner");
    EXPECT_TRUE(runUntil([&] { return living("Lessons/Training/Spawner") == 1; }, 2.f)) << "he comes back";

    // Inside the finger's area, so that the hint being gone afterwards is due to the lesson's end
    // and not to where the hero stands.
    place(kInFingerArea);
    ASSERT_TRUE(finishTwoStrikes()) << attacker().ForcedAttackCount() << " strikes";
    EXPECT_EQ(tutorial().CurrentLesson(), Lesson::Throw);
    EXPECT_FALSE(shown("TutorialHints/FingerHint"));
    EXPECT_FALSE(find("Lessons/Training/Spawner").getComponent<bw::SimpleEnemySpawner>()->IsSpawning());
    EXPECT_TRUE(find("Level").getComponent<bw::SpellGroupSpawner>()->IsSpawning());

    ASSERT_TRUE(runUntil([&] { return living("Lessons/FinalGroup") == 3; }, 2.f));
    strikeDown("Lessons/FinalGroup");
    EXPECT_EQ(tutorial().CurrentLesson(), Lesson::Win);
    EXPECT_FALSE(shown("TutorialHints/ThrowHint"));
    EXPECT_FALSE(find("Level").getComponent<bw::SpellGroupSpawner>()->IsSpawning());
    EXPECT_TRUE(find("Level/GameFlow/Finish").getComponent<bw::FinishState>()->enabled());
    // The same key, letter for letter, that the completed-tutorial test sets to make the scene
    // pass on.
    EXPECT_EQ((*tw)->settings().getInt("TutorialComlited"), 1);
    ASSERT_TRUE(runUntil([&] { return shown("Level/FinishPanel/Panel"); }, 3.f));
    // The whole list is compared, so a lesson published twice or out of order fails as well as a
    // missing one.
    EXPECT_EQ(lessonsPublished(), (std::vector<std::string>{"Move", "AvtoAttack", "BaseAttack", "Throw", "Win"}));

    // A fall after the win changes nothing: the flow has followed the tutorial to its finish.
    bool isDie = false;
    hero().TryTakeDamage(1e5f, {1.f, 0.f, 0.f}, isDie, false);
    frames(3);
    // The same blow during the first group's lesson does bring this panel up, as the fall test
    // below checks.
    EXPECT_FALSE(shown("Level/GameOverPanel/Panel"));

    find("Level/FinishPanel/Panel/Card/NextLevel").getComponent<eng::Button>()->click();
    frames(2);
    EXPECT_EQ((*tw)->activeSceneIndex(), kTutorialIndex + 1) << "on to the first real level";
    // Errors the engine catches only reach its log and count, so the test has to ask for them; the
    // log text then shows what went wrong.
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(TutorialTest, FingerHintShowsOnlyInsideItsAreaUntilTheLessonEndsWhereverTheHeroThenIs) {
    open();
    toBaseAttackLesson();
    // The area is entered twice and left once, so a hint that works only on the first entry, or
    // stays on after leaving, is caught.
    const struct {
        const char* where;
        glm::vec3 at;
        bool finger;
    } steps[] = {{"outside", kInNeither, false}, {"inside", kInFingerArea, true}, {"out again", kInThrowArea, false},
                 {"back in", kInFingerArea, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.where);
        place(s.at);
        EXPECT_EQ(shown("TutorialHints/FingerHint"), s.finger);
        // This holds even at kInThrowArea, because the throw hint's own lesson has not come yet.
        EXPECT_FALSE(shown("TutorialHints/ThrowHint"));
    }
    // Relies on the last step above having left the hero inside the finger's area.
    ASSERT_TRUE(finishTwoStrikes());
    EXPECT_FALSE(shown("TutorialHints/FingerHint")) << "gone with its lesson, though the hero is in its area";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(TutorialTest, ThrowHintShowsInItsAreaButNeverWhileTheSpellChooserIsOpen) {
    open();
    toBaseAttackLesson();
    place(kInFingerArea);
    // The throw hint belongs to the next lesson, so this one must be finished before its area
    // means anything.
    ASSERT_TRUE(finishTwoStrikes());
    auto& chooser = *find("Level/SpellChooser").getComponent<bw::SpeelChooserDisplay>();
    place(kInNeither);
    EXPECT_FALSE(shown("TutorialHints/ThrowHint"));
    place(kInThrowArea);
    EXPECT_TRUE(shown("TutorialHints/ThrowHint"));
    // The event is raised by hand, with no spell picked up or thrown; the hint has to follow the
    // chooser's events alone.
    chooser.Opened.raise();
    frames(1);
    EXPECT_FALSE(shown("TutorialHints/ThrowHint")) << "the chooser's panel is open";
    chooser.Closed.raise();
    frames(1);
    // The hero has not moved since the chooser opened, so the hint must come back without the area
    // being entered again.
    EXPECT_TRUE(shown("TutorialHints/ThrowHint"));
    EXPECT_EQ(errors(), 0) << logText();
}

// A fresh install opens straight in the tutorial: its pause button is the way to the settings.
TEST_F(TutorialTest, ThePauseButtonIsThereFromTheMoveLessonAndLeadsToTheSettings) {
    open();
    frames(10);
    ASSERT_EQ(tutorial().CurrentLesson(), Lesson::Move);
    ASSERT_TRUE(shown("Level/HUD/Pause"));
    auto& menu = *find("Level/PauseMenu").getComponent<bw::PauseMenu>();
    // A real press and release at the button's pixel, unlike click() in the other tests, so the
    // button has to be reachable by the pointer. The same taps show that the menus still answer
    // while the game is paused.
    tap(centreOnScreen(find("Level/HUD/Pause")));
    ASSERT_TRUE(menu.IsPaused());
    tap(centreOnScreen(find("Level/PauseMenu/Menu/Card/Settings")));
    EXPECT_TRUE(menu.SettingsOpen());
    EXPECT_TRUE(shown("Level/PauseMenu/Settings/Card/ResolutionScale"));
    tap(centreOnScreen(find("Level/PauseMenu/Settings/Card/Back")));
    EXPECT_FALSE(menu.SettingsOpen());
    tap(centreOnScreen(find("Level/PauseMenu/Menu/Card/Resume")));
    EXPECT_FALSE(menu.IsPaused());
    nudgeStick();
    EXPECT_EQ(tutorial().CurrentLesson(), Lesson::AvtoAttack) << "the lesson goes on after the pause";
}

TEST_F(TutorialTest, ACompletedTutorialPassesOnAtOnceCountingAsCompletedEachTime) {
    open();
    (*tw)->settings().setInt("TutorialComlited", 1);
    // The flag was set after open(), so that first visit ran as a new player's and completed
    // nothing. Each load in this loop then adds one completion to the same events file: 1 after
    // the first visit, 2 after the second.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        (*tw)->loadSceneNow(kTutorialIndex);
        frames(2);
        EXPECT_EQ((*tw)->activeSceneIndex(), kTutorialIndex + 1);
        const std::vector<std::string> events = namedEvents();
        int completions = 0;
        for (const std::string& e : events)
            if (e.find("\"level_complete\"") != std::string::npos) ++completions;
        EXPECT_EQ(completions, visit);
    }
    // The record: the next level, and a displayed number grown once per visit.
    const std::string record = (*tw)->settings().getString("Quorvalendium");
    // The opening quote in the search text keeps it from matching inside DisplayedLevelNumber.
    // LevelNumber is 2 however often the tutorial is passed, while the displayed number has
    // reached 3 after two visits.
    EXPECT_NE(record.find("\"LevelNumber\":2"), std::string::npos) << record;
    EXPECT_NE(record.find("\"DisplayedLevelNumber\":3"), std::string::npos) << record;
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(TutorialTest, AFallInTheTutorialShowsTheGameOverPanelWhoseButtonPlaysItAgain) {
    open();
    nudgeStick();
    ASSERT_TRUE(runUntil([&] { return living("Lessons/FirstGroup") == 2; }, 3.f));
    bool isDie = false;
    hero().TryTakeDamage(1e5f, {1.f, 0.f, 0.f}, isDie, false);
    frames(2);
    EXPECT_TRUE(shown("Level/GameOverPanel/Panel"));
    EXPECT_FALSE(shown("Level/HUD"));

    // A Ref turns false once its object is destroyed, where a plain pointer would dangle. It is
    // what proves the reload, since the scene index is the same before and after.
    const eng::Ref<bw::Player> fallen = &hero();
    find("Level/GameOverPanel/Panel/Card/NextLevel").getComponent<eng::Button>()->click();
    frames(2);
    EXPECT_FALSE(fallen) << "the scene was loaded again";
    EXPECT_EQ((*tw)->activeSceneIndex(), kTutorialIndex);
    EXPECT_EQ(tutorial().CurrentLesson(), Lesson::Move) << "from its first lesson";
    EXPECT_TRUE(shown("TutorialHints/MoveHint"));
    // A fall must not count as completion, or the next load would skip the tutorial.
    EXPECT_NE((*tw)->settings().getInt("TutorialComlited"), 1);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(TutorialTest, FingerShownAgainStartsFromItsRestPlaceAndSize) {
    open();
    eng::Object& hint = find("TutorialHints/FingerHint");
    eng::Object& finger = find("TutorialHints/FingerHint/Finger");
    // Taken before the hint is first shown, while the finger is still unmoved; the later checks
    // measure from it.
    const glm::vec3 rest = finger.transform().localPosition();
    // Shown by hand, so the animation is tested without playing up to its lesson.
    hint.setActive(true);
    runFor(0.5f);
    EXPECT_GT(finger.transform().localPosition().y, rest.y + 5.f) << "rising";
    EXPECT_GT(finger.transform().localScale().x, 1.05f) << "swelling";
    // Each showing is cut off after 0.4 s, in mid-movement. An animation that started from
    // wherever the finger was left would creep further from its rest place each time.
    for (int showing = 0; showing < 4; ++showing) {
        hint.setActive(false);
        frames(2);
        hint.setActive(true);
        // No frame has run since setActive, so the reset has to happen in the activation itself
        // and not in the first update.
        EXPECT_FLOAT_EQ(finger.transform().localPosition().y, rest.y);
        EXPECT_FLOAT_EQ(finger.transform().localScale().x, 1.f);
        runFor(0.4f);
    }
    runFor(0.7f);  // one rise ends and the next starts from the bottom
    // By now 1.1 s have passed since the last showing, 0.4 in the loop and 0.7 after it, and the
    // finger must be less than 18 above its rest place.
    EXPECT_LT(finger.transform().localPosition().y, rest.y + 36.f * 0.5f);
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace tutorial_test
