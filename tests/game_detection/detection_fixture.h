#pragma once
// The hero's targeting in a TestWorld: a hero with the search, the detector and the shipped
// indicator templates on him, enemies built in code on the "Enemy" layer, and a stand-in spell
// thrower whose readiness the test sets.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/wiring.h"

namespace eng {
class Billboard;
class Object;
}  // namespace eng

namespace bw {
class AttackIndikator;
class Enemy;
class EnemyDetector;
class ThrowRenderer;
class VisibilityRange;
}  // namespace bw

namespace detection_test {

using game_testing::setField;

// What the detector asks of the hero's spell thrower.
class SpellThrowerProbe : public eng::Component {
public:
    bool IsReady() const { return ready; }
    bool ready = false;
};

struct Hit {
    std::string enemy;
    float distance;
};

struct HeroOptions {
    glm::vec3 position{0.f};
    float searchRadius = 10.f;
    float minThrowDistance = 6.f;
    float minRageAttackDistance = 3.f;
};

class DetectionTest : public game_testing::GameTest {
protected:
    DetectionTest();
    ~DetectionTest() override;

    // "Hero" with the detector and the search on his root and the attack indicator, the throw
    // arc (with a straight profile from 0 to 1) and the throw-radius mark as children.
    void makeHero(const HeroOptions& options = {});
    // A kinematic capsule with an Enemy on the "Enemy" layer (or `layer`), clean of template
    // errors, standing at `position`; its die effect leaves it standing where it fell.
    bw::Enemy& makeEnemy(const std::string& name, glm::vec3 position, const std::string& layer = "Enemy");
    // A solid collider without an Enemy, such as a ragdoll limb.
    eng::Object& makeProp(const std::string& name, glm::vec3 position, const std::string& layer = "Enemy");

    // Steps frames until the next search has run (at most a second of game time).
    void untilNextSearch();

    bw::Enemy* currentEnemy() const;
    std::string currentEnemyName() const;
    bool shown(const bw::AttackIndikator& indicator) const;
    bool shown(const bw::ThrowRenderer& indicator) const;

    eng::Object* hero = nullptr;
    bw::VisibilityRange* range = nullptr;
    bw::EnemyDetector* detector = nullptr;
    bw::AttackIndikator* attack = nullptr;
    bw::ThrowRenderer* arc = nullptr;
    eng::Billboard* throwRadius = nullptr;
    SpellThrowerProbe* thrower = nullptr;

    // Every search in order: the closest enemy's name, or "" for none, and the game time.
    std::vector<std::string> searches;
    std::vector<double> searchTimes;
    std::vector<double> searchRealTimes;
    std::vector<Hit> hits;

private:
    // A copy of the template file as a child of `parent`, where the template places it.
    eng::Object& attach(const std::string& templatePath, eng::Object& parent);
};

}  // namespace detection_test
