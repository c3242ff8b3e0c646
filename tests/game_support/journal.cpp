/*
 * Formats numbers for journal lines: 2.0004 becomes "2", 0.12345 becomes "0.123" and 1234 becomes
 * "1.23e+03".
 */
#include "tests/game_support/journal.h"

#include <cstdio>

namespace game_testing {

std::string Text(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3g", static_cast<double>(v));
    std::string s = buffer;
    return s == "-0" ? "0" : s;
}

std::string Text(glm::vec3 v) { return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")"; }

}  // namespace game_testing
