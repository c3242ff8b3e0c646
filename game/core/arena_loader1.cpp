/*
 * Passes the scene index set on the component to the world's loader.
 */
#include "game/core/arena_loader1.h"

#include "engine/core/world.h"
#include "engine/reflect/fields.h"

namespace bw {

BW_REGISTER_COMPONENT(ArenaLoader1);

void ArenaLoader1::LoadNextArena() { world().loadScene(_sceneIndex); }

}  // namespace bw
