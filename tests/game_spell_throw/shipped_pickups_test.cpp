// The pick-ups the game ships: one for every spell kind, each a glowing trigger on the Pickup
// layer that yields an orb of its own kind.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/lights.h"
#include "engine/render/particle_system.h"
#include "game/spells/spell_caster.h"
#include "game/spells/spell_container.h"
#include "game/spells/spell_holder.h"
#include "tests/game_spell_throw/throw_fixture.h"

namespace throw_test {
namespace {

constexpr int kPickupLayer = 12;

// Every data asset of a spell kind in the game's content: the names of data/spells/*.json whose
// type is SpellData.
std::vector<std::string> shippedKinds() {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BW_CONTENT_DIR) / "data/spells")) {
        std::ifstream in(entry.path());
        const auto json = nlohmann::json::parse(in, nullptr, true, true);
        if (json.value("type", "") == "SpellData") out.push_back(entry.path().stem().string());
    }
    return out;
}

using ShippedPickups = ThrowTest;

TEST_F(ShippedPickups, EveryKindHasAGlowingPickUpThatYieldsItsOrb) {
    const std::vector<std::string> names = shippedKinds();
    ASSERT_GE(names.size(), 6u);
    makeHero();
    holder->ExpandSpellsCount(static_cast<int>(names.size()));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        bw::SpellContainer& pickup = makePickup(name, {0.f, 0.f, 0.f});
        eng::Object& o = pickup.object();
        EXPECT_EQ(o.layer(), kPickupLayer);
        auto* collider = o.getComponent<eng::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger);
        EXPECT_NE(o.getComponentInChildren<eng::ParticleSystem>(), nullptr);
        auto* light = o.getComponentInChildren<eng::PointLight>();
        ASSERT_NE(light, nullptr);
        EXPECT_NE(light->object().parent(), nullptr) << "a child of the pick-up";

        eng::ObjectRef alive = &o;
        steps(1);
        ASSERT_TRUE(pickup.IsPicked());
        bw::SpellCaster* orb = orbsOnOrbit().back();
        EXPECT_EQ(orb->SpeelData().get(), kind(name));
        // The pick-up glows in its kind's colour, the colour of the orb's own glow.
        auto* orbLight = orb->object().getComponentInChildren<eng::PointLight>();
        ASSERT_NE(orbLight, nullptr);
        EXPECT_EQ(light->colour(), orbLight->colour());
        runFor(0.55f);
        EXPECT_FALSE(alive);
    }
    EXPECT_EQ(holder->SpellsCount(), static_cast<int>(names.size()));
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace throw_test
