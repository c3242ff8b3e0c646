#include "tests/game_support/enemy_builder.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/effects/material_color_switcher.h"
#include "game/enemies/enemy.h"
#include "tests/game_support/wiring.h"

namespace game_testing {

EnemyBody buildEnemy(eng::Scene& scene, const EnemySpec& spec) {
    EnemyBody parts;
    eng::Object* o = scene.createObject(spec.name);
    o->setActive(false);  // fields first, then the creation hooks
    o->setLayer(spec.layer);
    o->transform().setPosition(spec.position);
    o->transform().setEulerAngles(spec.eulerDegrees);
    parts.object = o;
    parts.body = o->addComponent<eng::Rigidbody>();
    parts.body->isKinematic = !spec.dynamic;
    parts.body->useGravity = false;
    parts.body->mass = spec.mass;
    parts.body->freezeRotationX = parts.body->freezeRotationY = parts.body->freezeRotationZ = spec.upright;
    parts.capsule = o->addComponent<eng::CapsuleCollider>();
    if (spec.feetAtOrigin) {
        parts.capsule->radius = 0.4f;
        parts.capsule->center = {0.f, 1.f, 0.f};
    }
    if (spec.beforeEnemy) spec.beforeEnemy(*o);
    parts.enemy = o->addComponent<bw::Enemy>();
    if (spec.health) setField(*parts.enemy, "_health", *spec.health);
    setField(*parts.enemy, "_rigidbody", spec.name);
    if (!spec.numberTemplate.empty()) setField(*parts.enemy, "_popUpTextTemplate", spec.numberTemplate);
    if (spec.dieEffect) spec.dieEffect(*o);
    parts.renderer = o->addComponent<eng::MeshRenderer>();
    if (spec.blinker) setField(*o->addComponent<bw::MaterialColorSwitcher>(), "_meshRenderer", spec.name);
    return parts;
}

}  // namespace game_testing
