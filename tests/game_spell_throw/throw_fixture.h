#pragma once
// A hero built in code around the inventory and the throw, in the game's own content: a kinematic
// body and capsule on layer 8 carrying SpellHolder, the hero's animator (the throw clip calls the
// Throw relay), Throw and SpellThrower; children "Orbit" (the orbit centre, 1 unit above the feet,
// with a CirclePositionSetter of radius 1.5) and "Hand". Pick-ups are the shipped templates.
// Physics steps are 0.02 s, so stepping one frame of 0.02 s runs exactly one physics step.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/wiring.h"

namespace eng {
class Animator;
}

namespace bw {
class SpellCaster;
class SpellContainer;
class SpellData;
class SpellHolder;
class SpellThrower;
class Throw;
}  // namespace bw

namespace throw_test {

inline constexpr float kStep = 0.02f;
inline constexpr float kOrbitRadius = 1.5f;

using game_testing::setField;

class ThrowTest : public game_testing::GameTest {
protected:
    ThrowTest();

    // The hero at `position`; capacity is the SpellHolder default unless set later.
    void makeHero(glm::vec3 position = glm::vec3(0.f));
    // A clone of content/templates/spells/pickup_<kind>.json standing at `position`.
    bw::SpellContainer& makePickup(const std::string& kind, glm::vec3 position);
    // data/spells/<kind>.json, the asset the orbs of that kind refer to.
    const bw::SpellData* kind(const std::string& kind);
    std::vector<const bw::SpellData*> kinds(const std::vector<std::string>& names);
    // Collects one pick-up of each kind in order by standing on it, leaving the orbs held.
    void collect(const std::vector<std::string>& kinds);
    // Held orbs still parented to the orbit centre.
    std::vector<bw::SpellCaster*> orbsOnOrbit() const;

    void steps(int n) { frames(n, kStep); }

    eng::Object* hero = nullptr;
    eng::Object* orbit = nullptr;
    eng::Object* hand = nullptr;
    bw::SpellHolder* holder = nullptr;
    bw::SpellThrower* thrower = nullptr;
    bw::Throw* relay = nullptr;
    eng::Animator* animator = nullptr;
};

}  // namespace throw_test
