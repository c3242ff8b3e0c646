#pragma once
// A black hole left where its orb burst: every enemy that enters its sphere is captured and
// pulled in for _lifeTime seconds; when the hole ends (destroyed, or disabled) each caught enemy
// still there is let go and takes the projectile's damage as an explosion of force
// kReleaseForce over _radius, and the visual shrinks away on its own over _destroyDelay.
// The hole does not travel: Move does nothing.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/spells/projectile.h"

namespace eng {
class Object;
}

namespace bw {

class BlackHoleCaughter;

class BlackHole : public Projectile {
public:
    template <class F>
    static void declareFields(F& f) {
        Projectile::declareFields(f);
        f.field("_radius", &BlackHole::_radius);
        f.field("_intensity", &BlackHole::_intensity);
        f.field("_lifeTime", &BlackHole::_lifeTime);
        f.field("_minDistanceToReset", &BlackHole::_minDistanceToReset);
        f.field("_destroyDelay", &BlackHole::_destroyDelay);
        f.field("_rotateSpeed", &BlackHole::_rotateSpeed);
        f.field("_blackHoleFX", &BlackHole::_blackHoleFX);
    }

    static constexpr float kGrowTime = 0.2f;        // seconds for the visual to appear
    static constexpr float kReleaseForce = 100.f;  // explosion force on release

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void onTriggerEnter(eng::Collider& other) override;
    void Move(glm::vec3 direction) override;

    // The caught enemies' caughters, in catch order (destroyed ones read as missing).
    const std::vector<eng::Ref<BlackHoleCaughter>>& Caughters() const { return _caughters; }

private:
    float _radius = 4.f;              // units: capture radius
    float _intensity = 10.f;          // units per second squared: pull
    float _lifeTime = 3.f;            // seconds
    float _minDistanceToReset = 0.5f; // units: no pull closer than this
    float _destroyDelay = 0.5f;       // seconds: fade-out of the visual
    float _rotateSpeed = 0.f;         // held for the scenes; nothing reads it
    eng::Ref<eng::Object> _blackHoleFX;
    std::vector<eng::Ref<BlackHoleCaughter>> _caughters;
};

}  // namespace bw
