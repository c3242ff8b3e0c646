/*
 * Lays out the temporary content folder (fonts, a project file, the blood template) and only then
 * starts the world that the effects tests step through.
 */
#include "tests/game_effects/effects_fixture.h"

#include <cmath>

namespace effects_test {

EffectsTest::EffectsTest() {
    content.copy("fonts");
    content.write("project.json", R"({"scenes": [], "namedScenes": {}, "layers": {"0": "Default", "9": "Enemy"}})");
    content.write(kBloodTemplate, R"({"root": {"name": "Blood", "components": [{"type": "SelfDestroyer", "_delay": 2}]}})");
    startWorld(7);
}

// The 1e-4 absorbs float error, so 0.1 s is 5 frames and not 6.
void EffectsTest::run(float seconds) { steps(static_cast<int>(std::ceil(seconds / kStep - 1e-4f))); }

}  // namespace effects_test
