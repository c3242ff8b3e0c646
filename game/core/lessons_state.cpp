#include "game/core/lessons_state.h"

namespace bw {

BW_REGISTER_COMPONENT(LessonsState);

}  // namespace bw
