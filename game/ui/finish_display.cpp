/*
 * Adds a particle burst to the shared end panel and cleans it up in a sequence run by this
 * component. Enable opens the panel, clones the effect and hands the clone to RemoveWhenSpent,
 * which waits out one cycle, stops the looping systems and destroys the clone when no particles
 * are left. The button's click ends in Leave, which loads the next scene.
 */
#include "game/ui/finish_display.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/reflect/type_info.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "game/core/game_scene_manager.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(FinishDisplay);

namespace {

bool AnyParticlesAlive(const eng::Object& effect) {
    for (const eng::ParticleSystem* system : effect.getComponentsInChildren<eng::ParticleSystem>(true))
        if (system->isAlive(false)) return true;
    return false;
}

}  // namespace

void FinishDisplay::Enable() {
    EndDisplay::Enable();
    const eng::Object* source = _finishParticleTemplate.source();
    if (!source)
        throw eng::NullReferenceError("null reference: FinishDisplay on \"" + object().path() +
                                      "\": _finishParticleTemplate is not set");
    const glm::vec3 point = Required(*this, _finishParticlePoint, "_finishParticlePoint").transform().position();
    // glm::quat takes w first, so this is the identity rotation.
    eng::Object* particles = scene().instantiate(*source, point, glm::quat(1.f, 0.f, 0.f, 0.f));
    startSequence(RemoveWhenSpent(particles));
}

// The clone may be destroyed by something else during a wait, so the reference is tested again
// after each one. A clone with no particle systems has a cycle of 0 and nothing alive, so it is
// removed without a real delay.
eng::Sequence FinishDisplay::RemoveWhenSpent(eng::ObjectRef particles) {
    float cycle = 0.f;
    // The longest duration counts: systems of 1 s and 2.5 s give a wait of 2.5 s, so each gets at
    // least one full cycle.
    for (const eng::ParticleSystem* system : particles->getComponentsInChildren<eng::ParticleSystem>(true))
        cycle = std::max(cycle, system->duration);
    co_await eng::wait::seconds(cycle);
    if (!particles) co_return;
    // A looping system would keep emitting and the wait below would never end. The others run out
    // by themselves.
    for (eng::ParticleSystem* system : particles->getComponentsInChildren<eng::ParticleSystem>(true))
        if (system->looping) system->stop(false);
    // A vanished clone also ends the wait, and is tested first so that it is never dereferenced.
    co_await eng::wait::until([particles] { return !particles || !AnyParticlesAlive(*particles); });
    if (particles) particles->destroy();
}

void FinishDisplay::Leave(GameSceneManager& sceneManager) { sceneManager.LoadNextScene(); }

void FinishDisplay::CheckContent(eng::ContentCheck& check) const {
    CheckPanel(check);
    if (!_finishParticleTemplate) check.error("_finishParticleTemplate is not set");
    if (!_finishParticlePoint) check.error("_finishParticlePoint is not set");
}

}  // namespace bw
