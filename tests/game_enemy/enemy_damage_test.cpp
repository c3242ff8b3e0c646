// The enemy's damage pipeline: numbers, health, death, the die effect, blinks and pushes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/effects/pop_up_text.h"
#include "game/enemies/enemy.h"
#include "tests/game_enemy/enemy_fixture.h"

namespace {

using namespace enemy_test;

// Compares part by part with a tolerance of 0.001, since colours come back from a blink and
// positions from rotations with small rounding errors.
bool Near(glm::vec4 a, glm::vec4 b) {
    for (int i = 0; i < 4; ++i)
        if (std::fabs(a[i] - b[i]) > 1e-3f) return false;
    return true;
}

// The fourth part is 0 on both sides, so it cannot affect the result.
bool Near(glm::vec3 a, glm::vec3 b) { return Near(glm::vec4(a, 0.f), glm::vec4(b, 0.f)); }

}  // namespace

namespace enemy_test {

// The damage is chosen to reach zero exactly: 4 of 10 leaves the fraction 0.6, and the next 6
// leaves 0, so death at zero, not only below it, is covered.
TEST_F(EnemyTest, TwoHitsKillOnceAndOnlyTheSurvivedHitBlinks) {
    EnemyParts e = makeEnemy();  // 10 health
    frames(1);

    // The flag goes in as true, so a false result proves that the surviving hit wrote it. The
    // second hit does the reverse and starts from false.
    EXPECT_FALSE(hit(*e.enemy, 4.f, {1.f, 0.f, 0.f}, false, true));
    EXPECT_EQ(journal, Journal({"health 0.6"}));
    frames(2);
    EXPECT_FALSE(Near(e.body->colour(), kBodyColour)) << "a hit that leaves the enemy alive blinks";
    runFor(0.6f);
    // An assertion that stops the test, because the loop further down can only detect a second
    // blink if the body starts from its own colour.
    ASSERT_TRUE(Near(e.body->colour(), kBodyColour)) << "the blink ends at the body's own colour";

    EXPECT_TRUE(hit(*e.enemy, 6.f, {2.f, 0.f, 3.f}, true, false));
    // Died runs while the enemy is still shown, then the die effect gets the attack position;
    // a killing hit is never a push.
    EXPECT_EQ(journal, Journal({"health 0.6", "health 0", "died, enemy shown: yes", "effect blow (2, 0, 3)"}));
    EXPECT_FLOAT_EQ(e.enemy->Health(), 0.f);
    // Looks after every frame, since a blink that had started and ended between two looks would
    // otherwise go unseen. The first hit's blink was already visible after two frames.
    for (int i = 0; i < 12; ++i) {
        frames(1);
        ASSERT_TRUE(Near(e.body->colour(), kBodyColour)) << "the killing hit does not blink (frame " << i << ")";
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(EnemyTest, HitsOnADeadEnemyShowNumbersButChangeNothing) {
    EnemyParts e = makeEnemy({.health = 5.f, .position = {3.f, 0.f, 4.f}});
    frames(1);
    ASSERT_TRUE(hit(*e.enemy, 5.f, {}, false, false));
    // Drops what the first, killing hit raised, so anything found in the journal later comes from
    // a hit on the dead enemy.
    journal.clear();

    // Asks for a push as well, so an empty journal afterwards also shows that a dead enemy is not
    // pushed.
    EXPECT_FALSE(hit(*e.enemy, 3.f, {1.f, 0.f, 0.f}, true, true)) << "only the killing hit reports isDie";
    e.enemy->TryTakeExplodeDamage(2.5f, {1.f, 0.f, 0.f}, 10.f, 3.f);
    // Kill deals the remaining health plus one. At zero health that is 1, the last of the numbers
    // expected below.
    e.enemy->Kill();

    EXPECT_EQ(journal, Journal{});
    EXPECT_FLOAT_EQ(e.enemy->Health(), 0.f);
    // The killing number went to the effect's visual; the later ones stay on the enemy.
    EXPECT_EQ(numberTexts(*e.object), std::vector<std::string>({"3", "2.5", "1"}));
}

// One hit on a fresh enemy (10 health at (3, 0, 4)) and everything it raises, in order.
struct HitCase {
    const char* name;
    float health;
    // Each case brings its own call, so sword hits, explosions, kills and captures share one test
    // body.
    std::function<void(bw::Enemy&)> act;
    Journal expected;
    std::vector<std::string> numbers;  // on the enemy, then on the effect's visual
};

// Each case runs with a fresh fixture, so its journal and scene hold nothing from another case.
class EnemyHitCase : public EnemyTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EnemyHitCase, RaisesExactlyWhatTheRulesSay) {
    const HitCase& c = GetParam();
    EnemyParts e = makeEnemy({.health = c.health, .position = {3.f, 0.f, 4.f}});
    frames(1);
    c.act(*e.enemy);
    EXPECT_EQ(journal, c.expected);
    std::vector<std::string> texts = numberTexts(*e.object);
    // The burst exists only if the die effect has run. For a survivor the reference is empty and
    // the enemy's own numbers are the whole list; after a death the killing number is found under
    // the burst.
    if (e.effect->burst) {
        std::vector<std::string> moved = numberTexts(*e.effect->burst);
        texts.insert(texts.end(), moved.begin(), moved.end());
    }
    EXPECT_EQ(texts, c.numbers);
}

// Three different parts, so a swapped or dropped coordinate would show in the journal text.
const glm::vec3 kFrom{1.f, 2.f, 3.f};

// Health is reported as a fraction of the starting value and is not cut off at zero: 12 damage on
// 10 gives -2 / 10 = -0.2, and Kill on 7.5 deals 8.5, giving -1 / 7.5 = -0.133333. The last
// argument names each case after its first field; those names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    PushAndDeathRules, EnemyHitCase,
    ::testing::Values(
        HitCase{"SwordHitOnSurvivorPushes", 10.f,
                [](bw::Enemy& e) {
                    // Needed only because the call takes the flag by reference. These cases judge
                    // the journal and the numbers, not the flag.
                    bool d = false;
                    e.TryTakeDamage(5.f, kFrom, d, true);
                },
                {"health 0.5", "pushed (1, 2, 3)"}, {"5"}},
        HitCase{"AreaHitOnSurvivorDoesNotPush", 10.f,
                [](bw::Enemy& e) {
                    bool d = false;
                    e.TryTakeDamage(5.f, kFrom, d, false);
                },
                {"health 0.5"}, {"5"}},
        HitCase{"ExplosionPushesEverySurvivor", 10.f, [](bw::Enemy& e) { e.TryTakeExplodeDamage(2.5f, kFrom, 7.f, 4.f); },
                {"health 0.75", "pushed (1, 2, 3)"}, {"2.5"}},
        HitCase{"LethalExplosionPassesForceAndRadius", 10.f,
                [](bw::Enemy& e) { e.TryTakeExplodeDamage(12.f, kFrom, 7.f, 4.f); },
                {"health -0.2", "died, enemy shown: yes", "effect explosion (1, 2, 3) 7 4"}, {"12"}},
        HitCase{"KillDealsHealthPlusOneAtOwnPosition", 7.5f, [](bw::Enemy& e) { e.Kill(); },
                {"health -0.133333", "died, enemy shown: yes", "effect blow (3, 0, 4)"}, {"8.5"}},
        HitCase{"CaptureOnlyRaisesCaptured", 10.f,
                [](bw::Enemy& e) {
                    e.Capture();
                    e.ToFree();  // releasing raises nothing, Freed included
                },
                {"captured"}, {}}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// Trailing zeros and a bare decimal point are dropped, so 10 stays "10". A third is cut to seven
// digits, and a value with more than seven digits before the point switches to an exponent with a
// capital E, a sign and two digits.
TEST(DamageNumberText, GeneralFormatWithSevenSignificantDigits) {
    const std::pair<float, const char*> cases[] = {
        {12.5f, "12.5"}, {10.f, "10"}, {8.5f, "8.5"}, {0.1f, "0.1"}, {1.f / 3.f, "0.3333333"}, {123456789.f, "1.234568E+08"}};
    for (auto [damage, text] : cases) EXPECT_EQ(bw::DamageNumberText(damage), text) << damage;
}

TEST_F(EnemyTest, NumberAppearsAtTheForwardScaledOffsetInTheEnemyColour) {
    // Turned to face +X: forward (1, 0, 0), so the offset (2, 3, 4) keeps only its x.
    EnemyParts e = makeEnemy({.health = 20.f, .popUpOffset = {2.f, 3.f, 4.f}, .position = {1.f, 0.f, 2.f}, .eulerDegrees = {0.f, 90.f, 0.f}});
    frames(1);
    hit(*e.enemy, 12.5f, {}, false, false);

    auto numbers = numbersUnder(*e.object);
    ASSERT_EQ(numbers.size(), 1u);
    eng::Object& number = *numbers[0];
    // The offset is multiplied part by part with the forward direction: (2, 3, 4) * (1, 0, 0) =
    // (2, 0, 0). Added to the enemy at (1, 0, 2), that gives (3, 0, 2).
    EXPECT_TRUE(Near(number.transform().position(), {3.f, 0.f, 2.f})) << Text(number.transform().position());
    const glm::quat r = number.transform().rotation();
    // A quaternion and its negative are the same rotation, so the sign of w is ignored; a size of
    // 1 leaves no room for a turn. The enemy itself is turned by 90 degrees, so an inherited
    // rotation would fail here.
    EXPECT_NEAR(std::fabs(r.w), 1.f, 1e-4f) << "numbers are made with no rotation of their own";
    EXPECT_EQ(numberText(number), "12.5");
    const eng::Text* label = number.getComponentInChildren<eng::Text>(true);
    ASSERT_NE(label, nullptr);
    // This is the _color that makeEnemy sets on each enemy.
    EXPECT_TRUE(Near(label->colour, {0.2f, 0.4f, 0.6f, 1.f}));
}

TEST_F(EnemyTest, ZeroOffsetPutsTheNumberAtTheEnemy) {
    EnemyParts e = makeEnemy({.position = {1.f, 0.f, 2.f}, .eulerDegrees = {0.f, 90.f, 0.f}});
    frames(1);
    hit(*e.enemy, 1.f, {}, false, false);
    auto numbers = numbersUnder(*e.object);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_TRUE(Near(numbers[0]->transform().position(), {1.f, 0.f, 2.f}));
}

TEST_F(EnemyTest, KillingNumberMovesToTheEffectAndNumbersEndByThemselves) {
    EnemyParts e = makeEnemy();
    // Makes the effect switch the enemy off during the killing hit, so a number left under the
    // enemy would vanish with it.
    e.effect->hideEnemy = true;
    frames(1);
    // This number belongs to a hit the enemy survives, so it stays under the enemy. Only the one
    // from the next hit moves.
    hit(*e.enemy, 4.f, {}, false, false);
    hit(*e.enemy, 6.f, {}, false, false);

    ASSERT_FALSE(e.object->activeInHierarchy());
    ASSERT_TRUE(e.effect->burst);
    auto moved = numbersUnder(*e.effect->burst);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(numberText(*moved[0]), "6");
    EXPECT_TRUE(moved[0]->activeInHierarchy()) << "the killing number stays visible with the enemy hidden";
    // The number is expected at the burst, (5, 1, 5), and not at the origin where the enemy stood.
    EXPECT_TRUE(Near(moved[0]->transform().position(), e.effect->burstAt));
    EXPECT_EQ(numberTexts(*e.object), std::vector<std::string>({"4"}));

    runFor(bw::PopUpText::kLifetime + 0.1f);
    EXPECT_TRUE(numbersUnder(*e.effect->burst).empty());
    // The number "4" sits under an inactive enemy and must still be gone, so its end cannot depend
    // on its parent being shown.
    EXPECT_TRUE(numbersUnder(*e.object).empty());
    EXPECT_EQ(errors(), 0);
}

TEST_F(EnemyTest, TemplateWithoutEffectBlinkerOrNumbersIsReportedOnceAndStillDies) {
    EnemyParts e = makeEnemy({.dieEffect = false, .blinker = false, .numbers = false});
    // The report is there before a frame has run, and three missing parts make one error, not
    // three.
    ASSERT_EQ(errors(), 1);
    const std::string& line = tw->logLines().back();
    EXPECT_NE(line.find("\"Enemy\""), std::string::npos) << line;
    EXPECT_NE(line.find("IEffect"), std::string::npos) << line;
    EXPECT_NE(line.find("MaterialColorSwitcher"), std::string::npos) << line;
    EXPECT_NE(line.find("_popUpTextTemplate"), std::string::npos) << line;
    frames(1);

    // The push is asked for to show that it works without the optional parts. The journal then
    // lacks only the effect entry.
    EXPECT_FALSE(hit(*e.enemy, 4.f, {}, true, true));
    EXPECT_TRUE(hit(*e.enemy, 6.f, {}, true, false));
    frames(2);
    EXPECT_EQ(journal, Journal({"health 0.6", "pushed (0, 0, 0)", "health 0", "died, enemy shown: yes"}));
    EXPECT_TRUE(numbersUnder(*e.object).empty());
    EXPECT_EQ(errors(), 1) << "every use of a missing part is skipped";
}

TEST_F(EnemyTest, TemplateWithoutBlinkerOnlyLosesTheBlink) {
    EnemyParts e = makeEnemy({.blinker = false});
    ASSERT_EQ(errors(), 1);
    const std::string& line = tw->logLines().back();
    EXPECT_NE(line.find("MaterialColorSwitcher"), std::string::npos) << line;
    // The die effect is present here, so the report may name the blinker but not the effect.
    EXPECT_EQ(line.find("IEffect"), std::string::npos) << line;
    frames(1);

    hit(*e.enemy, 4.f, {}, false, false);
    // With a blinker the body has left its colour after two frames, so three are enough to show
    // that nothing blinks.
    frames(3);
    EXPECT_TRUE(Near(e.body->colour(), kBodyColour));
    EXPECT_TRUE(hit(*e.enemy, 6.f, {7.f, 0.f, 0.f}, false, false));
    EXPECT_EQ(journal, Journal({"health 0.6", "health 0", "died, enemy shown: yes", "effect blow (7, 0, 0)"}));
    EXPECT_EQ(errors(), 1);
}

}  // namespace enemy_test
