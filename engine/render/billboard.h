#pragma once
// A quad in the world that faces the camera (target indicators, markers). Its size is scaled by
// the object's scale.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"
#include "engine/render/render_types.h"

namespace eng {

class Billboard : public Component {
public:
    template <class F> static void declareFields(F& f) {
        f.field("colour", &Billboard::colour_);
        f.field("size", &Billboard::size);
        f.field("texture", &Billboard::texture);
        f.field("shape", &Billboard::shape);
        f.field("faceCamera", &Billboard::faceCamera);
        f.field("blending", &Billboard::blending);
    }

    glm::vec4 colour() const { return colour_; }
    void setColour(glm::vec4 c) { colour_ = c; }

    glm::vec2 size{1.f, 1.f};  // m
    std::string texture;       // PNG in the content folder; empty: `shape`
    SpriteShape shape = SpriteShape::Circle;
    bool faceCamera = true;    // false: lies in the object's own XY plane (rotate it to lay it flat)
    BlendMode blending = BlendMode::Alpha;

    void onEnable() override;
    void onDisable() override;

private:
    glm::vec4 colour_{1.f};
};

}  // namespace eng
