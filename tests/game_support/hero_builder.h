#pragma once
// The hero built in code: a Player reading a stats bundle and, for tests where enemies must see or
// hit him, a kinematic body with a solid box. Left inactive like the enemy builder's objects.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "tests/game_support/content_dir.h"

namespace eng {
class BoxCollider;
}

namespace bw {
class Player;
}

namespace game_testing {

struct HeroSetup {
    glm::vec3 position{0.f};
    std::string bundle = kHeroBundle;  // none when empty
    bool solid = true;                 // a kinematic body without gravity and a solid box
};

struct HeroBody {
    eng::Object* object = nullptr;
    bw::Player* player = nullptr;
    eng::BoxCollider* box = nullptr;  // with `solid` only
};

// "Hero" as `setup` says, inactive.
HeroBody buildHero(eng::Scene& scene, const HeroSetup& setup = {});

}  // namespace game_testing
