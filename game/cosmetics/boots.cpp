/*
 * Pops the boot uniformly between its two scale fields through the shared PopUniformly().
 */
#include "game/cosmetics/boots.h"

namespace bw {

BW_REGISTER_COMPONENT(Boots);

void Boots::Scaling() {
    PopUniformly(object(), _maxValueScale, _durationIncreaseComponent, _minValueScale, _durationDecreaseComponent);
}

}  // namespace bw
