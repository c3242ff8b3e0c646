#pragma once
// Image: a coloured rectangle, optionally textured with a picture or part of one (a sprite).
// Filled images draw only `fillAmount` of themselves (health and progress bars); sliced images
// keep their sprite's borders unstretched (panels).
#include <string>

#include <glm/glm.hpp>

#include "engine/reflect/fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_texture.h"

namespace eng {

struct UiSprite {
    template <class F>
    static void declareFields(F& f) {
        f.field("texture", &UiSprite::texture);
        f.field("rect", &UiSprite::rect);
        f.field("border", &UiSprite::border);
    }
    std::string texture;     // content path of an image file; empty: plain white
    glm::vec4 rect{0.f};     // x, y, width, height in pixels from the picture's top-left; width <= 0: all of it
    glm::vec4 border{0.f};   // sliced images: left, bottom, right, top, in pixels
    friend bool operator==(const UiSprite&, const UiSprite&) = default;
};

// Registered as "Image".
class UiImage : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    BW_NESTED_ENUM_NAMES(Type, "Simple", "Sliced", "Filled")
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    BW_NESTED_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial360")

    template <class F>
    static void declareFields(F& f) {
        Graphic::declareFields(f);
        f.field("sprite", &UiImage::sprite_);
        f.field("imageType", &UiImage::type);
        f.field("fillMethod", &UiImage::fillMethod);
        f.field("fillAmount", &UiImage::fillAmount_);
        f.field("fillOrigin", &UiImage::fillOrigin);
        f.field("fillClockwise", &UiImage::fillClockwise);
    }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    const UiSprite& sprite() const { return sprite_; }
    // Loads the sprite's picture now; throws ContentError when it cannot be read.
    void setSprite(const UiSprite& sprite);
    // Sizes the rectangle to the sprite's pixels (one canvas unit per pixel).
    void setNativeSize();
    const UiTexture& texture() const { return texture_; }

    void onCreate() override;
    void buildMesh(UiMesh& mesh) override;

private:
    void loadTexture();
    glm::vec4 uvRect() const;  // u0, v0 (top), u1, v1 (bottom)
    glm::vec2 spritePixelSize() const;
    void buildSliced(UiMesh& mesh, const UiRect& r, glm::vec4 uv, glm::vec4 colour);
    void buildFilled(UiMesh& mesh, const UiRect& r, glm::vec4 uv, glm::vec4 colour);

    UiSprite sprite_;
    float fillAmount_ = 1.f;
    UiTexture texture_;
    std::string loadedTexture_;
};

}  // namespace eng
