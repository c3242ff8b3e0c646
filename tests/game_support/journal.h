#pragma once
// What test components write as things happen, one line each, and the short number texts the
// lines are written with.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace game_testing {

using Journal = std::vector<std::string>;

// Three significant digits and never "-0", so a line reads the same whatever the rounding noise.
std::string Text(float v);
std::string Text(glm::vec3 v);

}  // namespace game_testing
