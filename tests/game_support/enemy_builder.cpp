/*
 * Assembles an enemy on a deactivated object and returns pointers to its parts, still inactive.
 * The two callbacks run in the middle of the build, so component order is fixed: body, capsule,
 * the caller's early parts, Enemy, die effect, renderer, blinker.
 */
#include "tests/game_support/enemy_builder.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/effects/material_color_switcher.h"
#include "game/enemies/enemy.h"
#include "tests/game_support/wiring.h"

namespace game_testing {

EnemyBody buildEnemy(eng::Scene& scene, const EnemySetup& setup) {
    EnemyBody parts;
    eng::Object* o = scene.createObject(setup.name);
    o->setActive(false);  // fields first, then the creation hooks
    o->setLayer(setup.layer);
    o->transform().setPosition(setup.position);
    o->transform().setEulerAngles(setup.eulerDegrees);
    parts.object = o;
    parts.body = o->addComponent<eng::Rigidbody>();
    parts.body->isKinematic = !setup.dynamic;
    parts.body->useGravity = false;
    parts.body->mass = setup.mass;
    parts.body->freezeRotationX = parts.body->freezeRotationY = parts.body->freezeRotationZ = setup.upright;
    parts.capsule = o->addComponent<eng::CapsuleCollider>();
    if (setup.feetAtOrigin) {
        parts.capsule->radius = 0.4f;
        parts.capsule->center = {0.f, 1.f, 0.f};
    }
    if (setup.beforeEnemy) setup.beforeEnemy(*o);
    parts.enemy = o->addComponent<bw::Enemy>();
    // Tests whether a health was given, not its value, so an explicit 0 is still applied.
    if (setup.health) setField(*parts.enemy, "_health", *setup.health);
    // The reference is given by object name; the body sits on this same object.
    setField(*parts.enemy, "_rigidbody", setup.name);
    if (!setup.numberTemplate.empty()) setField(*parts.enemy, "_popUpTextTemplate", setup.numberTemplate);
    if (setup.dieEffect) setup.dieEffect(*o);
    parts.renderer = o->addComponent<eng::MeshRenderer>();
    // The renderer is added first because the blinker's field refers to it.
    if (setup.blinker) setField(*o->addComponent<bw::MaterialColorSwitcher>(), "_meshRenderer", setup.name);
    return parts;
}

}  // namespace game_testing
