#include "game/cosmetics/equipment_pop.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_kinds.h"

namespace bw {

void PopUniformly(eng::Object& piece, float up, float upDuration, float down, float downDuration) {
    eng::World& world = *piece.world();
    eng::tween::sequence(world)
        .append(eng::tween::scaleTo(piece, up, upDuration))
        .append(eng::tween::scaleTo(piece, down, downDuration))
        .setTarget(&piece);
}

void PlayDelayed(const eng::Component& owner, eng::ParticleSystem& particles, float delay) {
    eng::Ref<eng::ParticleSystem> burst = &particles;
    eng::tween::sequence(owner.world())
        .appendInterval(delay)
        .appendCallback([burst] {
            if (eng::ParticleSystem* p = burst.get()) p->play();
        })
        .setTarget(&owner);
}

}  // namespace bw
