/*
 * Registers the two probe components with the engine, by type.
 */
#include "tests/engine_anim/anim_fixture.h"

namespace anim_test {
BW_REGISTER_COMPONENT(AnimProbe);
BW_REGISTER_COMPONENT(OtherProbe);
}  // namespace anim_test
