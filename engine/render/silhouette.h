#pragma once
// Marks a character whose meshes are drawn as a flat tinted silhouette wherever something solid
// (a pillar, a wall, a bigger character) hides them, so the player never loses them. The meshes
// are every enabled MeshRenderer under this object; silhouettes of an order above 0 (the hero's)
// are drawn over those of 0 and below.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"

namespace eng {

class Silhouette : public Component {
public:
    template <class F> static void declareFields(F& f) {
        f.field("colour", &Silhouette::colour);
        f.field("order", &Silhouette::order);
    }
    glm::vec4 colour{0.35f, 0.7f, 1.f, 0.65f};  // alpha: how strongly it covers what hides it
    int order = 0;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace eng
