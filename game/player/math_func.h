#pragma once
// Geometry and chance helpers shared by the hero, the enemies and the abilities. Positions and
// directions are world-space 3-vectors.
#include <glm/vec3.hpp>

namespace eng {
class Random;
}

namespace bw {

class MathFunc {
public:
    MathFunc() = delete;

    // Distance in the horizontal plane; height is ignored.
    static float GetProjectonDistance(glm::vec3 currentPosition, glm::vec3 targetPosition);
    // Degrees, 0..180: acos(dot(curentDirection, normalise(target - current))). The direction is
    // used as given, not normalised, so a short one reads as a wider angle and a zero one as 90.
    static float GetAngleToTarget(glm::vec3 currentPosition, glm::vec3 targetPosition, glm::vec3 curentDirection);
    // normalise(target - current), full 3-D; zero when the points coincide.
    static glm::vec3 GetNormalizedDirection(glm::vec3 currentPosition, glm::vec3 targetPosition);
    // chance is a whole percentage. Draws one integer from 0 to 100 inclusive (101 outcomes) and
    // succeeds when it is <= chance: 0 still wins once in 101, 100 or more always, negative never.
    static bool TryTakeChance(eng::Random& random, int chance);
};

}  // namespace bw
