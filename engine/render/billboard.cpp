/*
 * Registers Billboard and keeps each instance in the renderer's billboard list only while it is
 * enabled.
 */
#include "engine/render/billboard.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace eng {

BW_REGISTER_COMPONENT(Billboard);

void Billboard::onEnable() { world().module<Renderer>()->billboards().add(this); }
void Billboard::onDisable() { world().module<Renderer>()->billboards().remove(this); }

}  // namespace eng
