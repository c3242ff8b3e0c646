/*
 * Keeps the renderer's silhouette list in step with which components are enabled, so drawing needs
 * no search.
 */
#include "engine/render/silhouette.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace eng {

BW_REGISTER_COMPONENT(Silhouette);

void Silhouette::onEnable() { world().module<Renderer>()->silhouettes().add(this); }
void Silhouette::onDisable() { world().module<Renderer>()->silhouettes().remove(this); }

}  // namespace eng
