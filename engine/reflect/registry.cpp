/*
 * Holds the process-wide list of registered types, searched linearly by name or C++ type, and
 * derives readable labels from it.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/reflect/fields.h"

namespace eng {

TypeRegistry& TypeRegistry::instance() {
    // Constructed on first call, so registrars in different source files can run in any order.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::add(TypeInfo info) {
    // Re-registering a name overwrites the entry in place: pointers from earlier lookups stay
    // valid but see the new contents.
    for (auto& t : types_)
        if (t->name == info.name) {
            *t = std::move(info);
            return *t;
        }
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    return *types_.back();
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    for (auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

std::string typeLabel(std::type_index type) {
    if (auto* t = TypeRegistry::instance().find(type)) return t->name;
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : type.name();
    // Drops the namespace: "eng::Data" becomes "Data".
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace eng
