/*
 * Writes the displayed level number into the label once, at start; a number that changes later
 * does not reach the text. Both references must be set by then.
 */
#include "game/ui/level_label.h"

#include <string>

#include "engine/reflect/type_info.h"
#include "engine/ui/text.h"
#include "game/core/data.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(LevelLabel);

void LevelLabel::onStart() {
    const int number = Required(*this, _data, "_data").GetDisplayedLevelNumber();
    Required(*this, _label, "_label").setText(LevelText + std::to_string(number));
}

void LevelLabel::CheckContent(eng::ContentCheck& check) const {
    if (!_label) check.error("_label is not set");
    if (!_data) check.error("_data is not set");
}

}  // namespace bw
