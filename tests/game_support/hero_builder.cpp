/*
 * Builds the hero on a deactivated object, which the caller activates once its own parts are
 * added. The body and box come together or not at all.
 */
#include "tests/game_support/hero_builder.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/player/player.h"
#include "tests/game_support/wiring.h"

namespace game_testing {

HeroBody buildHero(eng::Scene& scene, const HeroSetup& setup) {
    HeroBody parts;
    parts.object = scene.createObject("Hero");
    parts.object->setActive(false);  // fields first, then the creation hooks
    parts.object->transform().setPosition(setup.position);
    parts.player = parts.object->addComponent<bw::Player>();
    // An empty bundle leaves the Player's field untouched.
    if (!setup.bundle.empty()) setField(*parts.player, "_statsBundleData", setup.bundle);
    if (setup.solid) {
        auto* body = parts.object->addComponent<eng::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        // Without solid this stays null, so check it before use.
        parts.box = parts.object->addComponent<eng::BoxCollider>();
    }
    return parts;
}

}  // namespace game_testing
