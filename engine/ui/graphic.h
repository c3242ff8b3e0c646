#pragma once
// Something a canvas draws: an image or a text label. Draw order follows the hierarchy, parents
// before children, siblings in order.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"
#include "engine/ui/ui_mesh.h"

namespace eng {

class RectTransform;

class Graphic : public Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("colour", &Graphic::colour);
        f.field("raycastTarget", &Graphic::raycastTarget);
    }

    glm::vec4 colour{1.f};
    bool raycastTarget = true;  // takes the pointer (and so blocks what lies beneath)

    // Set by buttons and toggles for their press and disabled states; multiplies the colour.
    glm::vec4 tint() const { return tint_; }
    void setTint(glm::vec4 t) { tint_ = t; }
    glm::vec4 drawColour() const { return colour * tint_; }

    RectTransform* rectTransform() const;
    virtual void buildMesh(UiMesh& mesh) = 0;

private:
    glm::vec4 tint_{1.f};
};

}  // namespace eng
