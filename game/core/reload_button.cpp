/*
 * Asks the world for its active scene's index and loads that index.
 */
#include "game/core/reload_button.h"

#include "engine/core/world.h"
#include "engine/reflect/fields.h"

namespace bw {

BW_REGISTER_COMPONENT(ReloadButton);

void ReloadButton::Reload() { world().loadScene(world().activeSceneIndex()); }

}  // namespace bw
