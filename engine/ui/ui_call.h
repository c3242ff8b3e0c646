#pragma once
// A call from a UI event into a component operation, set in scene data:
//   "onClickCalls": [{"target": "Managers/Scene", "component": "GameSceneManager",
//                     "operation": "LoadNextScene", "argument": ""}]
// The loader resolves the target path and checks that the object has such a component and the
// component such an operation, naming the file and place when not. A toggle or slider passes its
// new value ("true"/"false", or the number) when the argument is empty.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {

struct UiCall {
    Ref<Object> target;
    std::string component;  // registered type name
    std::string operation;
    std::string argument;
};

// Runs the calls in order; a call whose target has gone is skipped with a log line.
void invokeUiCalls(const std::vector<UiCall>& calls, const Component& source, const std::string& eventValue = {});

template <>
struct FieldCodec<UiCall> {
    static std::string label() { return "UI call {target, component, operation, argument}"; }
    static void load(const json& v, UiCall& out, LoadContext& c);
    static json save(const UiCall& v, SaveContext& s);
    static void copy(const UiCall& s, UiCall& d, CloneContext& c);
};

}  // namespace eng
