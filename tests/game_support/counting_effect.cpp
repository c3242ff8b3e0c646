/*
 * Both forms of the effect raise one counter, so it tells how often the effect ran, not which
 * form.
 */
#include "tests/game_support/counting_effect.h"

#include "engine/reflect/fields.h"

namespace game_testing {

BW_REGISTER_COMPONENT(CountingEffect);

void CountingEffect::Activate(glm::vec3) { ++activations; }
void CountingEffect::Activate(glm::vec3, float, float) { ++activations; }

}  // namespace game_testing
