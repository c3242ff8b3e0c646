#pragma once
// Cloning an object tree: components are made anew from their registered types and their declared
// fields copied; references into the tree are pointed at the clone's own parts.
#include <memory>

#include "engine/core/object.h"

namespace eng {

// The clone is detached (no scene): attach it to run its hooks.
std::unique_ptr<Object> cloneTree(const Object& source);

}  // namespace eng
