// Spell pick-ups appearing group after group during the waves, one per free point, and the
// scattering spawner.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "game/effects/size_scaler.h"
#include "game/spells/spell_container.h"
#include "game/waves/spell_group.h"
#include "game/waves/spell_group_spawner.h"
#include "game/waves/spell_spawner.h"
#include "tests/game_waves/waves_fixture.h"

namespace waves_test {
namespace {

// Lets spell pick-ups appear and be collected, and checks where and when they lie in the arena.
// Each StartSpawNextSpellGroup call moves the group spawner on to its next group, which shows its
// points and puts a pick-up on a free one after each delay; StopSpawn hides them again. The
// fixture writes the templates and builds the groups, while pickups() and pointOf() read the
// result from the scene. The last test covers the scattering spawner, which uses neither groups
// nor points.
class SpellSpawningTest : public WavesTest {
protected:
    SpellSpawningTest() {
        // Both pick-up templates name this orb by its path, so it has to exist in the content as
        // well.
        content.write("templates/orb.json", R"({"root": {"name": "Orb"}})");
        for (const char* kind : {"Fire", "Frost"})
            content.write(std::string("templates/pickup_") + kind + ".json",
                          std::string(R"({"root": {"name": "Pickup)") + kind + R"(", "components": [
                {"type": "SphereCollider", "isTrigger": true, "radius": 0.5},
                {"type": "SpellContainer", "_spellTemplate": "templates/orb.json", "_pickUpTime": 0.5}]}})");
        // The object that receives the spell when a test collects a pick-up.
        node("Holder");
        spawnerObject = &node("SpellSpawner");
        spawner = spawnerObject->addComponent<bw::SpellGroupSpawner>();
    }

    // A group "Spells<name>" of `points` spawn points placed hidden along x, spawning every `delay`.
    bw::SpellGroup& makeGroup(const std::string& name, int points, float delay = 15.f) {
        eng::Object& o = node("Spells" + name);
        auto* group = o.addComponent<bw::SpellGroup>();
        nlohmann::json paths = nlohmann::json::array();
        for (int i = 0; i < points; ++i) {
            eng::Object& point = node(name + "Point" + std::to_string(i), &o);
            // x steps by 4 within a group and z is the number of groups made before: the second
            // point of the second group lies at (4, 0.5, 1). No two points coincide, so pointOf
            // can tell them apart. This needs the group to be added to `groups` after the loop.
            point.transform().setPosition({4.f * static_cast<float>(i), 0.5f, static_cast<float>(groups.size())});
            point.setActive(false);
            paths.push_back(point.path());
        }
        setField(*group, "_spawnTransforms", paths);
        setField(*group, "_speelContainers", {"templates/pickup_Fire.json", "templates/pickup_Frost.json"});
        setField(*group, "_delay", delay);
        groups.push_back(group);
        nlohmann::json refs = nlohmann::json::array();
        for (auto* g : groups) refs.push_back(g->object().path());
        // The whole list is written anew for each group, in the order of the makeGroup calls,
        // which is the order the spawner goes through them.
        setField(*spawner, "_spellGroups", refs);
        return *group;
    }

    // Pick-ups lying in the arena (roots, not collected).
    std::vector<bw::SpellContainer*> pickups() const {
        // The result keeps the order of the scene's roots, and the tests take its last entry as
        // the newest pick-up.
        std::vector<bw::SpellContainer*> out;
        for (const auto& root : (*tw)->activeScene()->roots())
            if (auto* c = root->getComponent<bw::SpellContainer>(); c && !root->isDestroying() && !c->IsPicked())
                out.push_back(c);
        return out;
    }
    // Every child counts as a spawn point. With no children both this and pointsHidden would be
    // true, so the groups need at least one point for these checks to say anything.
    static bool pointsShown(const bw::SpellGroup& group) {
        const auto& children = group.object().children();
        return std::all_of(children.begin(), children.end(), [](const auto& p) { return p->activeSelf(); });
    }
    static bool pointsHidden(const bw::SpellGroup& group) {
        const auto& children = group.object().children();
        return std::none_of(children.begin(), children.end(), [](const auto& p) { return p->activeSelf(); });
    }
    // The spawn point a pick-up lies on, "" when on none.
    static std::string pointOf(const bw::SpellContainer& pickup, const bw::SpellGroup& group) {
        // Hidden points are compared too, so a pick-up can still be matched to its point after the
        // group has stopped.
        for (const auto& p : group.object().children())
            if (glm::distance(p->transform().position(), pickup.transform().position()) < 1e-4f) return p->name();
        return "";
    }

    eng::Object* spawnerObject = nullptr;
    bw::SpellGroupSpawner* spawner = nullptr;
    std::vector<bw::SpellGroup*> groups;
};

TEST_F(SpellSpawningTest, EachFreePointTakesOnePickUpEveryDelayUntilCollectedOne) {
    bw::SpellGroup& group = makeGroup("A", 3);
    spawner->StopSpawn();  // before any group: nothing to stop
    EXPECT_TRUE(pointsHidden(group));

    spawner->StartSpawNextSpellGroup();
    EXPECT_TRUE(pointsShown(group));
    std::set<std::string> taken;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("attempt at " + std::to_string(15 * n) + " s");
        // Stops 0.1 s short of the attempt and then steps onto it, which pins the spawn to the 15
        // s mark.
        runFor(14.9f);
        EXPECT_EQ(pickups().size(), static_cast<size_t>(n - 1));
        runFor(0.1f);
        const auto lying = pickups();
        ASSERT_EQ(lying.size(), static_cast<size_t>(n));
        const std::string point = pointOf(*lying.back(), group);
        EXPECT_NE(point, "") << "a pick-up lies on a spawn point";
        // insert reports false for a name already in the set, so a second pick-up on the same
        // point fails here.
        EXPECT_TRUE(taken.insert(point).second) << point << " was taken already";
        EXPECT_EQ(lying.back()->object().parent(), nullptr) << "a free object, not a child of its point";
        EXPECT_NE(lying.back()->getComponent<bw::SizeScaler>(), nullptr);
    }
    runFor(15.f);
    EXPECT_EQ(pickups().size(), 3u) << "every point is taken at 60 s";

    // The second of three, so the point that comes free belongs to neither the oldest nor the
    // newest pick-up.
    bw::SpellContainer* collected = pickups()[1];
    const std::string freed = pointOf(*collected, group);
    collected->PickUp(*(*tw)->activeScene()->find("Holder"));
    // One more delay, which also leaves ample room for the pick-up time of 0.5 s.
    runFor(15.f);
    const auto lying = pickups();
    ASSERT_EQ(lying.size(), 3u);
    EXPECT_EQ(pointOf(*lying.back(), group), freed) << "the collected pick-up freed its point";
    EXPECT_EQ(errors(), 0) << logText();
}

// Four waves, two spell groups: the first two waves spawn from their groups, the last two from
// none, and nothing reads past the groups.
TEST_F(SpellSpawningTest, WavesBeyondTheLastSpellGroupSpawnNothing) {
    bw::SpellGroup& a = makeGroup("A", 2, 5.f);
    bw::SpellGroup& b = makeGroup("B", 2, 5.f);

    spawner->StartSpawNextSpellGroup();
    runFor(5.1f);
    ASSERT_EQ(pickups().size(), 1u);
    EXPECT_NE(pointOf(*pickups()[0], a), "");

    spawner->StopSpawn();
    EXPECT_TRUE(pointsHidden(a));
    EXPECT_FALSE(spawner->IsSpawning());
    // Longer than the group's delay of 5 s, so a group still spawning would have added a second
    // pick-up.
    runFor(6.f);
    EXPECT_EQ(pickups().size(), 1u) << "stopped; the pick-up already out stays";

    spawner->StartSpawNextSpellGroup();
    EXPECT_TRUE(pointsShown(b) && pointsHidden(a));
    runFor(5.1f);
    ASSERT_EQ(pickups().size(), 2u);
    // The pick-up from group A is still lying there as entry 0, so the new one from B is entry 1.
    EXPECT_NE(pointOf(*pickups()[1], b), "");

    for (int wave = 3; wave <= 4; ++wave) {
        SCOPED_TRACE("wave " + std::to_string(wave));
        spawner->StartSpawNextSpellGroup();  // also stops the group before it
        EXPECT_FALSE(spawner->IsSpawning());
        runFor(20.f);
        EXPECT_EQ(pickups().size(), 2u);
        EXPECT_TRUE(pointsHidden(a) && pointsHidden(b));
        spawner->StopSpawn();
    }
    // The index goes up with each of the four calls, although there are two groups. It can exceed
    // the list, so it must be compared with the list's size before it is used to pick a group.
    EXPECT_EQ(spawner->GroupIndex(), 4);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(SpellSpawningTest, ScatteringSpawnerDropsBatchesInTheDiscRoundItAtPickUpHeight) {
    // Off the origin, so that the distance check below tells a disc round the spawner from one
    // round the world's centre.
    spawnerObject->transform().setPosition({10.f, 0.f, -4.f});
    auto* scatter = spawnerObject->addComponent<bw::SpellSpawner>();
    setField(*scatter, "_spellContainers", {"templates/pickup_Fire.json"});
    setField(*scatter, "_countMin", 1);
    // The upper bound is not reached: with 1 and 3 the batches hold 1 or 2 pick-ups, as checked
    // below.
    setField(*scatter, "_countMax", 3);
    setField(*scatter, "_delayMin", 1);
    setField(*scatter, "_delayMax", 2);
    std::vector<size_t> batches;
    size_t seen = 0;
    // 40 s at 60 frames a second, looked at frame by frame so that a batch shows as one jump in
    // the count. Nothing is collected meanwhile, so the count does not fall and the unsigned
    // difference cannot wrap.
    for (int i = 0; i < 60 * 40; ++i) {
        frames(1);
        if (const size_t now = pickups().size(); now != seen) {
            batches.push_back(now - seen);
            seen = now;
        }
    }
    // Even with 2 s between batches, 40 s has room for about 20, so 15 leaves some margin.
    ASSERT_GE(batches.size(), 15u);
    for (size_t size : batches) EXPECT_TRUE(size == 1 || size == 2) << size;
    for (bw::SpellContainer* p : pickups()) {
        const glm::vec3 at = p->transform().position();
        EXPECT_NEAR(at.y, 1.2f, 1e-5f);
        // Distance on the ground from the spawner at (10, -4), hence the plus 4 on z. The disc's
        // radius is 5, with a little added for rounding.
        EXPECT_LE(glm::length(glm::vec2(at.x - 10.f, at.z + 4.f)), 5.f + 1e-4f);
    }
    EXPECT_EQ(errors(), 0) << logText();
}

}  // namespace
}  // namespace waves_test
