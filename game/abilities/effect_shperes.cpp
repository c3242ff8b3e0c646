/*
 * Runs the spheres' show as a sequence started by onEnable: growth, trails and turning begin
 * together, then the bursts, the end of the trails and the shrinking follow, each after its own
 * wait. With the default intervals the bursts play at 0.75 s, the trails stop at 1 s and the
 * shrinking starts at 1.75 s.
 */
#include "game/abilities/effect_shperes.h"

#include <string>
#include <utility>

#include "engine/core/error.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/render/particle_system.h"
#include "game/abilities/transformable_of_spheres.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(EffectShperes);

eng::Sequence EffectShperes::PlayEffect() {
    eng::Ref<TransformableOfSpheres> spheres = &Required(*this, _transformableOfSpheres, "_transformableOfSpheres");
    spheres->IncreaseScales();
    spheres->EnableTrails();
    spheres->Rotate();
    co_await eng::wait::seconds(_intervalBetweenRotateAndParticle);

    // A missing burst is reported; the spheres still finish their show.
    for (const auto& [particles, field] : {std::pair{&_particleBlackHole, "_particleBlackHole"},
                                           std::pair{&_particleNovaBomb, "_particleNovaBomb"},
                                           std::pair{&_particleTornado, "_particleTornado"}}) {
        // The error is reported rather than thrown, because an exception would leave the sequence
        // before DisableTrails and ReduceScale and the spheres would stay grown.
        if (eng::ParticleSystem* burst = particles->get()) burst->play();
        else
            world().reportError(object().path() + " EffectShperes",
                                eng::NullReferenceError(std::string("null reference: ") + field + " is not set"));
    }
    co_await eng::wait::seconds(kTrailsAfterParticles);
    spheres->DisableTrails();
    co_await eng::wait::seconds(_intervalBetweenParticleAndReduce);
    spheres->ReduceScale();
}

// Each reference is tested on its own, so one check lists all the unset ones.
void EffectShperes::CheckContent(eng::ContentCheck& check) const {
    if (!_particleBlackHole) check.error("_particleBlackHole is not set");
    if (!_particleNovaBomb) check.error("_particleNovaBomb is not set");
    if (!_particleTornado) check.error("_particleTornado is not set");
    if (!_transformableOfSpheres) check.error("_transformableOfSpheres is not set");
}

}  // namespace bw
