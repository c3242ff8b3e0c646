#pragma once
// A reference a component cannot work without: a missing one stops the caller with a
// null-reference error that names the component, its object and the field.
#include <string>

#include "engine/core/component.h"
#include "engine/core/error.h"
#include "engine/core/ref.h"

namespace bw {

template <class T>
T& Required(const eng::Component& owner, const eng::Ref<T>& ref, const char* field) {
    if (T* target = ref.get()) return *target;
    throw eng::NullReferenceError("null reference: " + owner.typeName() + " on \"" + owner.object().path() + "\": " + field +
                                  " is not set");
}

}  // namespace bw
