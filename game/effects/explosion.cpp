/*
 * Swaps an intact object for loose physics parts. Creation gathers the bodies and hides them;
 * either Activate then runs BreakApart, pushes each body in its own way and ends with Finish.
 */
#include "game/effects/explosion.h"

#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"

namespace bw {

BW_REGISTER_COMPONENT(Explosion);

void Explosion::onCreate() {
    _rigidbodies.clear();
    eng::Object* parts = _parts.get();
    if (!parts) return;
    for (eng::Rigidbody* body : parts->getComponentsInChildren<eng::Rigidbody>(true)) _rigidbodies.emplace_back(body);
    parts->setActive(false);
}

void Explosion::Activate(glm::vec3 /*attackPosition*/) {
    if (_isExploded) return;
    BreakApart();
    const glm::vec3 at = transform().position();
    const glm::vec3 origin = at + kBlowOrigin;
    for (const auto& ref : _rigidbodies) {
        eng::Rigidbody* body = ref.get();
        if (!body) continue;
        // A kinematic body ignores forces, so this must precede the impulse.
        body->setKinematic(false);
        // With the object at (0, 0, 0) the origin is (0, 0, -0.5), so a part at (0, 0, 0.5) is
        // pushed along +z.
        const glm::vec3 away = eng::safeNormalize(body->transform().position() - origin);
        // The impulse acts at the object's position, not the part's centre of mass, so a part can
        // also spin.
        body->addForceAtPosition(away * _explosionPower, at, eng::ForceMode::Impulse);
    }
    Finish();
}

void Explosion::Activate(glm::vec3 position, float force, float radius) {
    if (_isExploded) return;
    BreakApart();
    for (const auto& ref : _rigidbodies) {
        eng::Rigidbody* body = ref.get();
        if (!body) continue;
        body->setKinematic(false);
        body->addExplosionForce(force, position, radius);
    }
    Finish();
}

void Explosion::BreakApart() {
    _isExploded = true;
    if (eng::Object* parts = _parts.get()) {
        // Detached with its world placement kept, so deactivating the object in Finish does not
        // hide the parts.
        parts->setParent(nullptr, true);
        parts->setActive(true);
        parts->destroy(kPartsLifetime);
    }
    for (const auto& ref : _meshRenderers)
        if (auto* renderer = ref.get()) renderer->setEnabled(false);
}

void Explosion::Finish() {
    // Without a blood template nothing is spawned and Activated is not raised.
    if (const eng::Object* blood = _bloodEffect.source()) {
        const glm::vec3 at = transform().position() + eng::kUp * kBloodHeight;
        eng::Object* burst = scene().instantiate(*blood, at, glm::quat(1.f, 0.f, 0.f, 0.f));
        Activated.raise(&burst->transform());
    }
    object().setActive(false);
}

}  // namespace bw
