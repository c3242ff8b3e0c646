#pragma once
// Lights: one directional light (the sun, with a shadow map), ambient light from sky and ground,
// and point lights for spell glows and pick-ups.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"

namespace eng {

// Shines along its object's +Z. The brightest enabled one is used.
class DirectionalLight : public Component {
public:
    template <class F> static void declareFields(F& f) {
        f.field("colour", &DirectionalLight::colour);
        f.field("intensity", &DirectionalLight::intensity);
        f.field("shadows", &DirectionalLight::shadows);
        f.field("shadowStrength", &DirectionalLight::shadowStrength);
        f.field("shadowDistance", &DirectionalLight::shadowDistance);
    }
    glm::vec3 colour{1.f, 0.96f, 0.9f};
    float intensity = 1.f;
    bool shadows = true;
    float shadowStrength = 0.75f;  // 0: shadows invisible, 1: only ambient light in shadow
    float shadowDistance = 45.f;   // shadows are drawn up to this far from the camera

    glm::vec3 direction() const;
    void onEnable() override;
    void onDisable() override;
};

// Light from the sky above and bounced from the ground below; the last enabled one wins over the
// renderer's default.
class AmbientLight : public Component {
public:
    template <class F> static void declareFields(F& f) {
        f.field("skyColour", &AmbientLight::skyColour);
        f.field("groundColour", &AmbientLight::groundColour);
        f.field("intensity", &AmbientLight::intensity);
    }
    glm::vec3 skyColour{0.62f, 0.68f, 0.8f};
    glm::vec3 groundColour{0.42f, 0.38f, 0.36f};
    float intensity = 1.f;

    void onEnable() override;
    void onDisable() override;
};

// Lights a sphere of `range` around its object; the nearest ones to the view are used.
class PointLight : public Component {
public:
    template <class F> static void declareFields(F& f) {
        f.field("colour", &PointLight::colour_);
        f.field("intensity", &PointLight::intensity_);
        f.field("range", &PointLight::range_);
    }
    glm::vec3 colour() const { return colour_; }
    void setColour(glm::vec3 c) { colour_ = c; }
    float intensity() const { return intensity_; }
    void setIntensity(float i) { intensity_ = i; }  // tweens drive this
    float range() const { return range_; }
    void setRange(float r) { range_ = r; }

    void onEnable() override;
    void onDisable() override;

private:
    glm::vec3 colour_{1.f, 0.8f, 0.5f};
    float intensity_ = 1.f;
    float range_ = 5.f;
};

}  // namespace eng
