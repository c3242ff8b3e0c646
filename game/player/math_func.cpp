/*
 * Stateless helpers: each result depends only on the arguments, apart from the chance roll, which
 * advances the generator passed in.
 */
#include "game/player/math_func.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/math/math.h"
#include "engine/random/random.h"

namespace bw {

namespace {
constexpr float kRadToDeg = 57.29578f;
}

float MathFunc::GetProjectonDistance(glm::vec3 currentPosition, glm::vec3 targetPosition) {
    // From (0, 5, 0) to (3, 0, 4) this gives 5, the height difference being dropped.
    return glm::length(glm::vec2(targetPosition.x - currentPosition.x, targetPosition.z - currentPosition.z));
}

float MathFunc::GetAngleToTarget(glm::vec3 currentPosition, glm::vec3 targetPosition, glm::vec3 curentDirection) {
    const float cosine = glm::dot(curentDirection, GetNormalizedDirection(currentPosition, targetPosition));
    // An over-long direction can push the dot past 1; clamp so the result stays an angle.
    return std::acos(std::clamp(cosine, -1.f, 1.f)) * kRadToDeg;
}

glm::vec3 MathFunc::GetNormalizedDirection(glm::vec3 currentPosition, glm::vec3 targetPosition) {
    return eng::safeNormalize(targetPosition - currentPosition);
}

// A chance of 30 wins on 0 to 30, which is 31 of 101 outcomes.
bool MathFunc::TryTakeChance(eng::Random& random, int chance) { return random.rangeInclusive(0, 100) <= chance; }

}  // namespace bw
