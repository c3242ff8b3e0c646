/*
 * Hands the whole job to eng::colourMarkup and adds nothing itself.
 */
#include "game/ui/string_extensions.h"

#include "engine/ui/markup.h"

namespace bw {

std::string StringExtensions::AddColor(std::string_view text, glm::vec4 colour) { return eng::colourMarkup(text, colour); }

}  // namespace bw
