#pragma once
// A spell pick-up lying in the arena: a trigger the hero's SpellHolder walks into. Collected, it
// switches its collider off, shrinks away (its light fading with it) and is destroyed after
// _pickUpTime seconds, while the orb it yields grows from nothing on the hero's orbit.
//
// Disabling a pick-up completes its own tweens (the shrink, the fade and its orb's growth) at
// once, so the orb is never left half grown; other tweens of the game are not touched.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"
#include "engine/tween/tween.h"
#include "game/spells/ipickable.h"

namespace eng {
class Collider;
class PointLight;
}  // namespace eng

namespace bw {

class SpellContainer : public eng::Component, public IPickable {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_spellTemplate", &SpellContainer::_spellTemplate);
        f.field("_pickUpTime", &SpellContainer::_pickUpTime);
    }

    // Finds the light among the children (may be none) and makes its own collider a trigger;
    // a pick-up without a collider is a configuration error (eng::NullReferenceError).
    void onCreate() override;
    void onDisable() override;

    void PickUp(eng::Object& parent) override;
    bool TryGetPickedItem(eng::Object*& item) const override;

    bool IsPicked() const { return _isPicked; }

    eng::Event<SpellContainer*> Picked;

private:
    eng::TemplateRef _spellTemplate;  // a SpellCaster orb
    float _pickUpTime = 0.5f;         // seconds of game time
    eng::Ref<eng::PointLight> _light;
    eng::Ref<eng::Collider> _collider;
    eng::Ref<eng::Object> _spell;
    bool _isPicked = false;
    eng::Tween _lightTween;
    eng::Tween _scaleTween;
    eng::Tween _spellScaleTween;
};

}  // namespace bw
