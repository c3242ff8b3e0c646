#pragma once
// An ink swell: a dark disc that grows under where it was made for _duration seconds. Every
// _tickInterval (plus up to a frame) it damages each enemy within _radius by _damagePerTick and
// builds up its push by _valueIncreasePerTick per enemy damaged; when its time is up it bursts
// into spikes (a copy of _spikeEffect), deals _explodeDamage to every enemy within _radius,
// pushing them (and throwing the dead) with the built-up push, at most _maxPushValue, then ends.
// It never moves by itself: made a child of the hero, it goes with him.
//
// Enemies with several colliders in the area count once per collider.
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"
#include "game/spells/projectile.h"

namespace eng {
class Object;
}

namespace bw {

class InkSwell : public Projectile {
public:
    template <class F>
    static void declareFields(F& f) {
        Projectile::declareFields(f);
        f.field("_areaVisual", &InkSwell::_areaVisual);
        f.field("_areaDamage", &InkSwell::_areaDamage);
        f.field("_spikeEffect", &InkSwell::_spikeEffect);
        f.field("_enemyMask", &InkSwell::_enemyMask);
        f.field("_pushValue", &InkSwell::_pushValue, eng::atLeast(0));
        f.field("_maxPushValue", &InkSwell::_maxPushValue, eng::atLeast(0));
        f.field("_tickInterval", &InkSwell::_tickInterval, eng::atLeast(0));  // seconds
        f.field("_radius", &InkSwell::_radius, eng::atLeast(0));              // units
        f.field("_duration", &InkSwell::_duration, eng::atLeast(0));          // seconds
        f.field("_valueIncreasePerTick", &InkSwell::_valueIncreasePerTick, eng::atLeast(0));
        f.field("_damagePerTick", &InkSwell::_damagePerTick, eng::atLeast(0));
        f.field("_explodeDamage", &InkSwell::_explodeDamage, eng::atLeast(0));
    }

    static constexpr float kDiscHeight = 0.05f;        // units: the disc's full-size thickness
    static constexpr float kSpikeEffectLifetime = 3.f;  // seconds of game time

    // Sizes the damage area and takes the life length as the disc's growth time.
    void onStart() override;
    void onUpdate() override;

    // An ink swell does not move.
    void Move(glm::vec3 direction) override;

    bool HasExploded() const { return _exploded; }

private:
    void Tick();
    void Explode();

    eng::Ref<eng::Object> _areaVisual;  // the disc that grows
    eng::Ref<eng::Object> _areaDamage;  // marks the damage area; sized once
    eng::TemplateRef _spikeEffect;      // the burst; may be absent
    int _enemyMask = -1;                // layers searched for enemies (bit i is layer i)
    float _pushValue = 0.f;             // starts here, grows per tick
    float _maxPushValue = 0.f;          // the burst pushes with at most this
    float _tickInterval = 0.5f;         // seconds
    float _radius = 2.f;                // units
    float _duration = 3.f;              // seconds left
    float _valueIncreasePerTick = 0.f;  // push added per enemy damaged in a tick
    float _damagePerTick = 0.f;
    float _explodeDamage = 0.f;
    float _tick = 0.f;                  // seconds to the next tick
    float _timer = 0.f;                 // growth of the disc, 1 at full size
    float _coverDuration = 0.f;         // seconds: the life length at the start
    glm::vec3 _endScale{0.f};
    bool _exploded = false;
};

}  // namespace bw
