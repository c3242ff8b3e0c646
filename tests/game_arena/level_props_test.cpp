// The arena props as the game's levels place them, in the middle of a fight: a body flung into a
// pit, the hero steered at a pit's rim, a sentry turret with the hero coming, going and falling,
// and the hero's turret woken by its plate.
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "game/abilities/ability_card_container.h"
#include "game/abilities/ability_chooser.h"
#include "game/arena/stay_switch.h"
#include "game/arena/turret.h"
#include "game/core/game_facts.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/player/player_input.h"
#include "game/player/player_mover.h"
#include "game/waves/enemies_group.h"
#include "tests/game_support/game_test.h"

namespace level_props_test {
namespace {

// Build indices of the levels (0 is the boot scene, 1 the tutorial).
constexpr int kPass = 3;
constexpr int kCauseway = 5;
constexpr int kFrostCrypt = 6;

class LevelPropsTest : public game_testing::GameTest {
protected:
    // The level with its first card picked: wave 1 is in the fight and the hero has control.
    void openInFight(int buildIndex) {
        // The steps depend on each other: the level loads, a frame lets it start, the cards
        // settle, the first one is clicked, and the HUD becoming active is taken as the sign that
        // the fight is on.
        openShippedWorld();
        (*tw)->loadSceneNow(buildIndex);
        frames(1);
        auto& chooser = *find("Level/AbilityChooser").getComponent<bw::AbilityChooser>();
        ASSERT_TRUE(runUntil([&] { return chooser.CardsSettled(); }, 4.f));
        chooser.InitedCards().front()->Button()->click();
        ASSERT_TRUE(runUntil([&] { return find("Level/HUD").activeInHierarchy(); }, 4.f));
    }

    eng::Object& find(const std::string& path) const {
        eng::Object* o = (*tw)->activeScene()->find(path);
        // Throwing names the missing path in the failure, where returning null would crash at the
        // caller's dereference.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bw::Player& hero() const { return *find("Level/Hero").getComponent<bw::Player>(); }
    // Teleports him and runs two frames, so triggers and turrets have seen the new place when the
    // caller goes on.
    void putHero(glm::vec3 position) {
        hero().transform().setPosition(position);
        frames(2);
    }

    // The facts of that kind about o that name the arena as their cause.
    int arenaFacts(bw::FactKind kind, const eng::Object& o) const {
        // Counts over the whole fact log since the world began. Blows from fighters are left out
        // by the cause, so the result holds even in the middle of a wave.
        int n = 0;
        for (const bw::GameFact& f : bw::FactsOf(**tw).Facts())
            if (f.kind == kind && f.subject == o.handle() && f.cause == bw::DamageCause::Arena) ++n;
        return n;
    }
};

TEST_F(LevelPropsTest, AnEnemyFlungIntoTheCausewaysBogDrownsAsAnArenaKillHisGroupCounts) {
    openInFight(kCauseway);
    eng::Object& pit = find("Props/BogWest");
    bw::Enemy& enemy = *find("Level/Wave1/Stage1/South/Sword1").getComponent<bw::Enemy>();
    auto& group = *find("Level/Wave1/Stage1/South").getComponent<bw::EnemiesGroup>();
    // These two set the baseline: a living enemy and a group count of zero, so that the count of
    // one at the end can only come from this death.
    ASSERT_GT(enemy.Health(), 0.f);
    ASSERT_EQ(group.DiedEnemyCount(), 0);

    // Caught by a spell beside the pit, then thrown over the rim, as a blast would.
    enemy.transform().setPosition(pit.transform().position() + glm::vec3(0.f, 0.f, 2.2f));
    frames(1);
    enemy.Capture();
    frames(1);
    ASSERT_FALSE(enemy.GetRigidbody()->isKinematic) << "the capture hands the body to physics";
    // The enemy stands 2.2 units from the pit's centre on the +Z side, so negative Z throws him
    // back toward it. At 3.5 units per second that distance takes about 0.63 s, well within the
    // 1.5 s allowed, and the upward part lifts him over the rim.
    enemy.GetRigidbody()->setVelocity({0.f, 3.5f, -3.5f});
    ASSERT_TRUE(runUntil([&] { return !(enemy.Health() > 0.f); }, 1.5f)) << "still alive at " << enemy.transform().position().z;

    EXPECT_EQ(arenaFacts(bw::FactKind::Died, enemy.object()), 1);
    EXPECT_EQ(group.DiedEnemyCount(), 1) << "the group counts the kill";
    // Ties the death to the pit: a kill on the way there would leave him further from the centre.
    EXPECT_LT(eng::horizontalDistance(enemy.transform().position(), pit.transform().position()), 1.3f) << "died in the pit";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(LevelPropsTest, TheHeroRunningAtAPitIsHeldByItsRimAndComesToNoHarm) {
    openInFight(kCauseway);
    find("Level/Hero").getComponent<bw::PlayerInput>()->setEnabled(false);  // the test steers
    auto& mover = *find("Level/Hero").getComponent<bw::PlayerMover>();
    // Where the stick's two axes take him on the ground (they turn with the camera).
    auto heading = [&](float horizontal, float vertical) {
        // Measures the axis by use: it pushes the stick for 15 frames, setting the direction
        // afresh before each one, and returns the flattened, normalised way he actually went.
        const glm::vec3 from = hero().transform().position();
        for (int i = 0; i < 15; ++i) {
            mover.SetDirection(horizontal, vertical);
            frames(1);
        }
        return eng::safeNormalize(eng::flatten(hero().transform().position() - from));
    };
    const glm::vec3 up = heading(0.f, 1.f), right = heading(1.f, 0.f);
    // Two unit vectors give a product of 1, so one check covers both runs.
    ASSERT_NEAR(glm::length(up) * glm::length(right), 1.f, 1e-3f) << "the stick moves him";

    const glm::vec3 pit = find("Props/BogEast").transform().position();
    // The measuring runs moved him, so he is put at a known start, 2.5 units from the centre on
    // the -Z side.
    putHero(pit + glm::vec3(0.f, 0.f, -2.5f));
    for (int i = 0; i < 120; ++i) {  // two seconds straight at the hole
        const glm::vec3 to = eng::safeNormalize(eng::flatten(pit - hero().transform().position()));
        // The dot products turn a direction on the ground into stick values. If right were (1, 0,
        // 0) and up (0, 0, 1), a pit straight along +Z would give 0 and 1. The direction is worked
        // out again each frame because the rim may push him sideways.
        mover.SetDirection(glm::dot(to, right), glm::dot(to, up));
        frames(1);
    }
    const glm::vec3 at = hero().transform().position();
    // Checked along Z because he comes from that side: he started 2.5 units away and must still be
    // more than 1.4 away after two seconds of pushing.
    EXPECT_GT(pit.z - at.z, 1.1f + 0.3f) << "the rim stops him short of the hole";
    EXPECT_LT(at.y, 0.2f) << "he stays on the ground";
    EXPECT_EQ(hero().CurrentHealth(), hero().MaxHealth());
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(LevelPropsTest, ASentryTurretShootsTheHeroInItsReachAndStopsWhenHeLeavesOrFalls) {
    openInFight(kFrostCrypt);
    eng::Object& sentry = find("Props/SentryWest");
    auto& turret = *sentry.getComponent<bw::Turret>();
    EXPECT_EQ(turret.ShotsFired(), 0) << "the hero's place is out of its reach";

    const float full = hero().MaxHealth();
    putHero(sentry.transform().position() + glm::vec3(6.f, 0.f, 0.f));
    ASSERT_TRUE(runUntil([&] { return hero().CurrentHealth() < full; }, 4.f)) << "no shell reached him";

    putHero({0.f, 0.f, 0.f});
    runFor(0.6f);  // a shell already on its way may still land
    // Both baselines are read after the 0.6 s wait, so a late shell's damage is already in the
    // health that must then stay unchanged for 2 s.
    int shots = turret.ShotsFired();
    const float health = hero().CurrentHealth();
    runFor(2.f);
    EXPECT_EQ(turret.ShotsFired(), shots) << "he left its reach";
    EXPECT_EQ(hero().CurrentHealth(), health);

    putHero(sentry.transform().position() + glm::vec3(5.f, 0.f, 0.f));
    ASSERT_TRUE(runUntil([&] { return turret.ShotsFired() > shots; }, 4.f)) << "back in reach";
    bool isDie = false;
    // The damage is far above his health, and isDie comes back through the reference, so the next
    // line confirms the fall before the turret is judged by it.
    hero().TryTakeDamage(1e5f, hero().transform().position(), isDie, false);
    ASSERT_TRUE(isDie);
    frames(2);
    // Read again because the turret may have fired more while he was alive in reach. His body is
    // not moved away, so it is his death that must silence it.
    shots = turret.ShotsFired();
    runFor(3.f);
    EXPECT_EQ(turret.ShotsFired(), shots) << "it shoots no body";
    EXPECT_FALSE(turret.HasTarget);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(LevelPropsTest, ThePasssHeroTurretShootsEnemiesOnlyWhileTheHeroHoldsItsPlate) {
    openInFight(kPass);
    eng::Object& post = find("Props/HeroTurret");
    // The switch sits on the post itself and the turret beneath its Power child, hence the two
    // separate lookups.
    auto& power = *post.getComponent<bw::StaySwitch>();
    auto& turret = *find("Props/HeroTurret/Power").getComponentInChildren<bw::Turret>(true);
    bw::Enemy& enemy = *find("Level/Wave1/Stage1/East/Sword1").getComponent<bw::Enemy>();
    // Offsets are from the post, so the distances below hold wherever the level places it.
    auto place = [&](eng::Object& o, glm::vec3 offset) {
        o.transform().setPosition(post.transform().position() + offset);
        frames(2);
    };

    // About 4.2 units from the post, the same spot from which the turret must later hit him; its
    // silence during this second is therefore due to the empty plate.
    place(enemy.object(), {3.f, 0.f, 3.f});
    runFor(1.f);
    EXPECT_FALSE(power.IsOn());
    EXPECT_EQ(turret.ShotsFired(), 0) << "asleep while nobody holds the plate";

    place(hero().object(), {0.f, 0.f, 2.5f});
    EXPECT_TRUE(power.IsOn());
    ASSERT_TRUE(runUntil([&] { return arenaFacts(bw::FactKind::Damaged, enemy.object()) > 0; }, 3.f)) << "no shot reached the enemy";
    // Looks at damage with the arena as cause, not at his health, because the wave's enemies may
    // be hurting him at the same time.
    EXPECT_EQ(arenaFacts(bw::FactKind::Damaged, hero().object()), 0) << "its shots spare the hero";

    place(hero().object(), {0.f, 0.f, 6.f});
    EXPECT_FALSE(power.IsOn());
    // Read after the switch has gone off, so shots fired while he was stepping away do not count
    // against it.
    const int shots = turret.ShotsFired();
    runFor(1.5f);
    EXPECT_EQ(turret.ShotsFired(), shots) << "asleep again once he steps off";
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace level_props_test
