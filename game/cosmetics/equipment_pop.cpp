/*
 * Builds the shared pop and the delayed burst as tween sequences, which play on after the calls
 * return. A bursting piece starts both together from PlayEffect().
 */
#include "game/cosmetics/equipment_pop.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_kinds.h"
#include "game/core/required.h"

namespace bw {

void PopUniformly(eng::Object& piece, float up, float upDuration, float down, float downDuration) {
    eng::World& world = *piece.world();
    eng::tween::sequence(world)
        .append(eng::tween::scaleTo(piece, up, upDuration))
        .append(eng::tween::scaleTo(piece, down, downDuration))
        .setTarget(&piece);
}

void PlayDelayed(const eng::Component& owner, eng::ParticleSystem& particles, float delay) {
    // Held as a Ref, not a raw pointer, so the callback can tell when the particle system has gone
    // during the delay.
    eng::Ref<eng::ParticleSystem> burst = &particles;
    eng::tween::sequence(owner.world())
        .appendInterval(delay)
        .appendCallback([burst] {
            if (eng::ParticleSystem* p = burst.get()) p->play();
        })
        .setTarget(&owner);
}

void BurstingEquipmentPiece::PlayEffect() {
    // With the default grow time of 0.2 s, equal to kParticleDelay, the burst plays just as the
    // pop peaks.
    Scaling();
    PlayDelayed(*this, Required(*this, _particleSystem, "_particleSystem"), kParticleDelay);
}

void BurstingEquipmentPiece::CheckContent(eng::ContentCheck& check) const {
    if (!_particleSystem) check.error("_particleSystem is not set");
}

}  // namespace bw
