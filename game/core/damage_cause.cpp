#include "game/core/damage_cause.h"

#include "engine/core/world.h"

namespace bw {

// It only holds a value; its place in the frame does not matter.
BW_REGISTER_MODULE(DamageCauses, 90);

DamageCause CurrentDamageCause(const eng::World& world) {
    const DamageCauses* causes = world.module<DamageCauses>();
    return causes ? causes->Current() : DamageCause::Unknown;
}

DamageCauseScope::DamageCauseScope(eng::World& world, DamageCause cause) : _causes(world.module<DamageCauses>()) {
    if (!_causes) return;
    _previous = _causes->_current;
    _causes->_current = cause;
}

DamageCauseScope::~DamageCauseScope() {
    if (_causes) _causes->_current = _previous;
}

}  // namespace bw
