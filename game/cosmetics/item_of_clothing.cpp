/*
 * Gives clothing the same uniform pop as the boots, but with no burst.
 */
#include "game/cosmetics/item_of_clothing.h"

#include "game/cosmetics/equipment_pop.h"

namespace bw {

BW_REGISTER_COMPONENT(ItemOfClothing);

void ItemOfClothing::Scaling() {
    PopUniformly(object(), _maxValueScale, _durationIncreaseComponent, _minValueScale, _durationDecreaseComponent);
}

}  // namespace bw
