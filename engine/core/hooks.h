#pragma once
// Runs a hook of a component; an exception it throws is reported to the World, never escapes.
#include "engine/core/component.h"

namespace eng {

void runHook(Component& c, const char* hookName, void (Component::*hook)());

}  // namespace eng
