#pragma once
// A spell orb. Held, it is a kinematic trigger circling the hero (its CircleMoverEffect);
// CastInHand sends it into the hero's hand (it shrinks away, reappears at the hand and grows
// back, each half _animatedTime seconds); Throw launches it on a physics arc at the target with
// a solid collider; its first contact with anything not on kIgnoredLayer detonates it through its
// ActiveSpell, once, and ends it.
//
// A thrown orb that never touches anything ends by itself kMaxFlightTime seconds after the throw.
// A throw at nothing (no target, or one already gone) aims kNoTargetThrowDistance units ahead of
// the hand, and the detonation then gets no target.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "engine/tween/tween.h"
#include "game/spells/spell_data.h"

namespace eng {
class Collider;
class Rigidbody;
class Transform;
struct Collision;
}  // namespace eng

namespace bw {

class ActiveSpell;
class CircleMoverEffect;

class SpellCaster : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_ignoreMask", &SpellCaster::_ignoreMask);
        f.field("ActiveSpell", &SpellCaster::ActiveSpell);
        f.field("_spellData", &SpellCaster::_spellData);
        f.field("_mover", &SpellCaster::_mover);
        f.field("_animatedTime", &SpellCaster::_animatedTime);
        f.field("HorizontalCof", &SpellCaster::HorizontalCof);
        f.field("VerticalCof", &SpellCaster::VerticalCof);
    }

    static constexpr int kIgnoredLayer = 8;              // contacts with this layer never detonate
    static constexpr float kMaxFlightTime = 10.f;        // seconds of game time after the throw
    static constexpr float kNoTargetThrowDistance = 5.f;  // units

    void onCreate() override;
    void onDestroy() override;
    void onCollisionEnter(const eng::Collision& collision) override;

    // Sets the centre the held orb circles (nullptr stops the circling).
    void Init(eng::Transform* parent);
    // Detaches the orb, stops its circling and plays the hand animation towards parent, which is
    // remembered as the hand the orb is thrown from.
    void CastInHand(eng::Transform* parent);
    // Launches the orb from the hand it was cast into (its own position when it never was):
    // impulse (target - hand) * HorizontalCof + up * VerticalCof. A hand animation still running
    // is stopped and the orb takes its full size at the hand.
    virtual void Throw(eng::Transform* targetTransform);

    const eng::AssetRef<SpellData>& SpeelData() const { return _spellData; }
    bool IsExploded() const { return _isExplode; }

    eng::Ref<bw::ActiveSpell> ActiveSpell;
    float HorizontalCof = 0.98f;  // impulse per unit of distance to the target
    float VerticalCof = 5.f;      // upward impulse
    eng::Ref<eng::Collider> Collider;
    eng::Ref<eng::Rigidbody> Rigidbody;
    eng::Ref<eng::Object> TargetTransform;  // none until thrown

protected:
    // Runs the ActiveSpell once; a detonation that fails is reported and the orb still ends.
    void Detonate();

    bool _isExplode = false;

private:
    eng::Sequence MoveToHand();
    glm::vec3 AimPoint(eng::Transform* target, glm::vec3 handPosition) const;

    int _ignoreMask = 0;  // held for the scenes; the collision rule uses kIgnoredLayer
    eng::AssetRef<SpellData> _spellData;
    eng::Ref<CircleMoverEffect> _mover;
    float _animatedTime = 0.2f;  // seconds, each half of the hand animation

    eng::Ref<eng::Object> _hand;  // recorded by CastInHand
    eng::SequenceHandle _handSequence;
    eng::Tween _handTween;
    glm::vec3 _handScale{1.f};
};

}  // namespace bw
