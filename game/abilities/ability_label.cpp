/*
 * Looks up a label's name by its numeric value, giving "?" beyond the table.
 */
#include "game/abilities/ability_label.h"

namespace bw {

std::string_view AbilityLabelName(AbilityLabel label) {
    const auto names = bwEnumNames(static_cast<AbilityLabel*>(nullptr));
    const auto i = static_cast<size_t>(label);
    return i < names.size() ? names[i] : std::string_view("?");
}

}  // namespace bw
