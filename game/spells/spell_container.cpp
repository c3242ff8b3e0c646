/*
 * Turns a touched pick-up into an orb parented to the collector. PickUp starts the shrink, the
 * fade and the orb's growth with the same duration as the delayed destroy, then publishes the orb
 * through _spell and Picked. The three tween handles are kept so that onDisable can finish exactly
 * these animations.
 */
#include "game/spells/spell_container.h"

#include <glm/vec3.hpp>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/lights.h"
#include "engine/tween/tween_kinds.h"
#include "game/spells/spell_caster.h"

namespace bw {

BW_REGISTER_COMPONENT(SpellContainer);

void SpellContainer::onCreate() {
    _light = getComponentInChildren<eng::PointLight>();
    _collider = getComponent<eng::Collider>();
    eng::Collider* collider = _collider.get();
    if (!collider)
        throw eng::NullReferenceError("null reference: SpellContainer on \"" + object().path() +
                                      "\" needs a collider on its own object");
    collider->setTrigger(true);
}

void SpellContainer::onDisable() {
    // While the scene unloads, the animated objects are going too, so nothing is completed.
    if (scene().unloading()) return;
    // Only this pick-up's own animation jumps to its end; the rest of the game keeps playing.
    _lightTween.complete();
    _scaleTween.complete();
    _spellScaleTween.complete();
}

void SpellContainer::PickUp(eng::Object& parent) {
    if (_isPicked) return;
    // Set before any other work, so a repeated call cannot yield a second orb.
    _isPicked = true;

    if (eng::Collider* collider = _collider.get()) collider->setEnabled(false);
    object().destroy(_pickUpTime);

    if (eng::PointLight* light = _light.get()) {
        // The tween's callbacks hold a reference instead of the raw pointer, since the light may
        // be destroyed during the fade; they then read 0 and write nothing.
        eng::Ref<eng::PointLight> fading = light;
        _lightTween = eng::tween::intensity(
                          world(), [fading] { return fading ? fading->intensity() : 0.f; },
                          [fading](float v) {
                              if (eng::PointLight* l = fading.get()) l->setIntensity(v);
                          },
                          0.f, _pickUpTime)
                          .setTarget(light);
    }
    _scaleTween = eng::tween::scaleTo(object(), 0.f, _pickUpTime);

    const eng::Object* source = _spellTemplate.source();
    if (!source)
        throw eng::NullReferenceError("null reference: SpellContainer on \"" + object().path() +
                                      "\": _spellTemplate is not set");
    eng::Object* orb = scene().instantiate(*source, &parent);
    if (SpellCaster* caster = orb->getComponent<SpellCaster>()) caster->Init(&parent.transform());
    // Zeroed before the tween is made, so growth runs from 0 to 1 whatever scale the template has.
    orb->transform().setLocalScale(glm::vec3(0.f));
    _spellScaleTween = eng::tween::scaleTo(*orb, 1.f, _pickUpTime);

    // Stored before Picked is raised, so a listener can already fetch the orb with
    // TryGetPickedItem.
    _spell = orb;
    Picked.raise(this);
}

// Gives false with a null item before PickUp, and again once the orb has been destroyed.
bool SpellContainer::TryGetPickedItem(eng::Object*& item) const {
    item = _spell.get();
    return item != nullptr;
}

}  // namespace bw
