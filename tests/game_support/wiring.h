#pragma once
// Wiring components in code the way a scene or template file wires them: fields set through their
// declarations, references written as object paths.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/reflect/asset.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game_testing {

// Sets a declared field as a scene file does; object references are absolute scene paths and
// data assets load through the world's content.
void setField(eng::Component& component, const char* field, const nlohmann::json& value);
// Sets a declared field of a data asset as its file does.
void setAssetField(eng::Asset& asset, const char* field, const nlohmann::json& value);

// The reference text ("Path#n") a scene file uses for `component` in a field of type Ref<T>.
template <class T>
std::string refTo(const eng::Component& component) {
    size_t index = 0;
    for (auto& other : component.object().components()) {
        if (other.get() == &component) break;
        if (dynamic_cast<T*>(other.get())) ++index;
    }
    return component.object().path() + (index ? "#" + std::to_string(index) : "");
}

// A component added disabled, as every state and transition of an enemy is placed.
template <class T>
T* addDisabled(eng::Object& object) {
    T* c = object.addComponent<T>();
    c->setEnabled(false);
    return c;
}

}  // namespace game_testing
