/*
 * Registers the light components and lists each light with its world's Renderer while it is
 * enabled. Every onEnable must be matched by an onDisable that removes the same pointer, and the
 * world needs its Renderer module at both moments.
 */
#include "engine/render/lights.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace eng {

BW_REGISTER_COMPONENT(DirectionalLight);
BW_REGISTER_COMPONENT(AmbientLight);
BW_REGISTER_COMPONENT(PointLight);

// Read from the transform on each call, so turning the object turns the light.
glm::vec3 DirectionalLight::direction() const { return transform().forward(); }

void DirectionalLight::onEnable() { world().module<Renderer>()->directionalLights().add(this); }
void DirectionalLight::onDisable() { world().module<Renderer>()->directionalLights().remove(this); }
void AmbientLight::onEnable() { world().module<Renderer>()->ambientLights().add(this); }
void AmbientLight::onDisable() { world().module<Renderer>()->ambientLights().remove(this); }
void PointLight::onEnable() { world().module<Renderer>()->pointLights().add(this); }
void PointLight::onDisable() { world().module<Renderer>()->pointLights().remove(this); }

}  // namespace eng
