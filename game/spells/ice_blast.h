#pragma once
// An ice blast: a ball that grows as it flies flat towards the aimed point. Where it arrives its
// visual stays behind, spinning and growing, while a second blast travels from the hero to it in
// _timeToReachTarget seconds and, on arrival, damages every enemy within the ball's grown size.
// A ball that flies _maxDistance without arriving impacts there, without the second travel.
//
// A ball fast enough to pass the aimed point between two frames counts as arriving: it is put
// back where its path came closest to the point and the blast forms there. Target distances
// are horizontal.
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/spells/projectile.h"

namespace eng {
class Object;
class ParticleSystem;
}  // namespace eng

namespace bw {

class IceBlast : public Projectile {
public:
    template <class F>
    static void declareFields(F& f) {
        Projectile::declareFields(f);
        f.field("_impactFX", &IceBlast::_impactFX);
        f.field("_flyingFX", &IceBlast::_flyingFX);
        f.field("_scaleUp", &IceBlast::_scaleUp);
        f.field("_flyRotateSpeed", &IceBlast::_flyRotateSpeed);
        f.field("_waitingRotateSpeed", &IceBlast::_waitingRotateSpeed);
        f.field("_scalingSpeed", &IceBlast::_scalingSpeed);
        f.field("_minScale", &IceBlast::_minScale);
        f.field("_maxScale", &IceBlast::_maxScale);
        f.field("_timeToReachTarget", &IceBlast::_timeToReachTarget);
        f.field("_impactDestroyDelay", &IceBlast::_impactDestroyDelay);
        f.field("_fxScaleSpeed", &IceBlast::_fxScaleSpeed);
        f.field("_maxDistance", &IceBlast::_maxDistance);
    }

    static constexpr float kArrivalDistance = 0.1f;  // units, horizontal
    static constexpr float kImpactFXScale = 0.25f;   // of the grown size

    void onStart() override;
    void onUpdate() override;

    void SetTargetPosition(glm::vec3 targetPosition) override;
    // The ball moves by itself; Move does nothing.
    void Move(glm::vec3 direction) override;

    // The ball's grown size; its x is the damage radius.
    glm::vec3 EndScale() const { return _endScale; }
    bool HasBlasted() const { return _hasBlasted; }
    bool TargetReached() const { return _targetReached; }

private:
    void Fly(float dt);
    void Travel(float dt);
    void FormBlast();
    void Impact();
    // Where the last flight step came closest to the aimed point, if it came within
    // kArrivalDistance; the ball's position when it is already there.
    bool ArrivedThisStep(glm::vec3& at) const;

    eng::Ref<eng::ParticleSystem> _impactFX;
    eng::Ref<eng::ParticleSystem> _flyingFX;
    bool _scaleUp = true;
    float _flyRotateSpeed = 360.f;      // degrees per second
    float _waitingRotateSpeed = 90.f;   // degrees per second
    float _scalingSpeed = 1.f;          // per second
    float _minScale = 0.5f;
    float _maxScale = 2.f;
    float _timeToReachTarget = 0.4f;    // seconds
    float _impactDestroyDelay = 1.5f;   // seconds
    float _fxScaleSpeed = 4.f;          // per second
    float _maxDistance = 20.f;          // units

    float _timer = 0.f;  // progress of the second travel, 0..1
    glm::vec3 _targetPosition{0.f};
    glm::vec3 _startPosition{0.f};
    glm::vec3 _endPosition{0.f};
    glm::vec3 _endScale{1.f};
    bool _hasBlasted = false;
    bool _targetReached = false;
    bool _impacted = false;
    eng::Ref<eng::Object> _casterTransform;
    eng::Ref<eng::Object> _blastFX;
    glm::vec3 _direction{0.f};
    glm::vec3 _stepStart{0.f};  // where the last flight step began
};

}  // namespace bw
