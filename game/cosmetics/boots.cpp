#include "game/cosmetics/boots.h"

#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_kinds.h"
#include "game/core/required.h"
#include "game/cosmetics/equipment_pop.h"

namespace bw {

BW_REGISTER_COMPONENT(Boots);

void Boots::PlayEffect() {
    Scaling();
    PlayDelayed(*this, Required(*this, _particleSystem, "_particleSystem"), kParticleDelay);
}

void Boots::Scaling() {
    PopUniformly(object(), _maxValueScale, _durationIncreaseComponent, _minValueScale, _durationDecreaseComponent);
}

void Boots::CheckContent(eng::ContentCheck& check) const {
    if (!_particleSystem) check.error("_particleSystem is not set");
}

}  // namespace bw
