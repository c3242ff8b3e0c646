/*
 * Lets scene data call component operations by name when a UI event fires, and loads, saves and
 * clones those calls. The component is looked up on the target object at each call, so no pointer
 * to it is stored. Loading checks the fields at once and the target later, when references are
 * resolved. Problems found while loading are content errors, while those found at run time are
 * logged and the remaining calls still run.
 */
#include "engine/ui/ui_call.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace eng {

namespace {

// Matches the exact type name and returns the first such component, passing over those being
// destroyed; null when there is none.
Component* findByTypeName(const Object& o, const std::string& typeName) {
    for (auto& comp : o.components())
        if (comp->typeName() == typeName && !comp->isDestroying()) return comp.get();
    return nullptr;
}

}  // namespace

void invokeUiCalls(const std::vector<UiCall>& calls, const Component& source, const std::string& eventValue) {
    for (const UiCall& call : calls) {
        Object* target = call.target.get();
        // Null both for a lost object and for an object without such a component, so the two share
        // one log message.
        Component* comp = target ? findByTypeName(*target, call.component) : nullptr;
        const std::string where = source.object().path() + " " + source.typeName();
        if (!comp) {
            source.world().log().write(where + ": UI call " + call.component + "." + call.operation +
                                       " skipped: its target is gone");
            continue;
        }
        // A fixed argument wins over the event's value: a toggle turned on passes "true" when the
        // argument is empty, but "5" when the argument is "5".
        const std::string& argument = call.argument.empty() ? eventValue : call.argument;
        if (!comp->invokeOperation(call.operation, argument))
            source.world().log().write(where + ": " + call.component + " has no operation " + call.operation);
    }
}

void FieldCodec<UiCall>::load(const json& v, UiCall& out, LoadContext& c) {
    if (!v.is_object()) c.fail("expected " + label() + ", found " + kindOf(v));
    for (auto it = v.begin(); it != v.end(); ++it) {
        LoadContext::Scope scope(c, it.key());
        if (it.key() == "target") FieldCodec<Ref<Object>>::load(it.value(), out.target, c);
        else if (it.key() == "component") FieldCodec<std::string>::load(it.value(), out.component, c);
        else if (it.key() == "operation") FieldCodec<std::string>::load(it.value(), out.operation, c);
        else if (it.key() == "argument") FieldCodec<std::string>::load(it.value(), out.argument, c);
        else c.fail("unknown field \"" + it.key() + "\" of a UI call (target, component, operation, argument)");
    }
    // Checked after the loop because keys may come in any order. contains() must come first, as a
    // const json object cannot be indexed by an absent key.
    if (!v.contains("target") || v["target"].is_null()) c.fail("a UI call needs a \"target\" object path");
    if (out.component.empty()) c.fail("a UI call needs a \"component\" type name");
    if (out.operation.empty()) c.fail("a UI call needs an \"operation\" name");

    // Runs after the target reference is resolved (deferred steps run in order).
    std::string file = c.file, where = c.pointer;
    // The deferred step keeps this address, so `out` must not move before the deferred steps run.
    // The file and pointer are copied instead, to report this call's place later.
    UiCall* call = &out;
    c.deferred.push_back([=](const RefResolver&) {
        Object* target = call->target.get();
        if (!target) throw ContentError(file, where, "UI call target is missing");
        Component* comp = findByTypeName(*target, call->component);
        if (!comp)
            throw ContentError(file, where + "/component",
                               "object \"" + target->name() + "\" has no component of type " + call->component);
        if (!comp->typeInfo() || !comp->typeInfo()->operation(call->operation))
            throw ContentError(file, where + "/operation", call->component + " has no operation \"" + call->operation + "\"");
    });
}

json FieldCodec<UiCall>::save(const UiCall& v, SaveContext& s) {
    return json{{"target", FieldCodec<Ref<Object>>::save(v.target, s)},
                {"component", v.component},
                {"operation", v.operation},
                {"argument", v.argument}};
}

// The target goes through the reference codec with the clone context; the names and argument are
// plain copies.
void FieldCodec<UiCall>::copy(const UiCall& s, UiCall& d, CloneContext& c) {
    FieldCodec<Ref<Object>>::copy(s.target, d.target, c);
    d.component = s.component;
    d.operation = s.operation;
    d.argument = s.argument;
}

}  // namespace eng
