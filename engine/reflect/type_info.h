#pragma once
// What the engine knows of a component, asset or plain struct type: its name, how to make one,
// and its fields, declared once. Loading, saving, cloning and validation all follow from that.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/hook_mask.h"
#include <nlohmann/json_fwd.hpp>

namespace eng {

class Component;
class Asset;
struct LoadContext;
struct SaveContext;
struct CloneContext;

// What a component's content check reports to; the runner adds where the component was loaded from.
class ContentCheck {
public:
    virtual ~ContentCheck() = default;
    virtual void error(const std::string& message) = 0;    // the content cannot work as it is
    virtual void warning(const std::string& message) = 0;  // it works, but likely not as meant
};

struct FieldInfo {
    std::string name;
    std::string typeLabel;  // for messages: "integer", "list of Transition references" ...
    std::function<void(void* self, const nlohmann::json& value, LoadContext&)> load;
    std::function<nlohmann::json(const void* self, SaveContext&)> save;
    std::function<void(const void* source, void* destination, CloneContext&)> copy;
};

// An operation callable by name (animation events, UI bindings). The argument is text; typed
// operations parse it (int, float, bool or text).
struct OperationInfo {
    std::string name;
    std::function<void(void* self, const std::string& argument)> call;
};

struct TypeInfo {
    enum class Kind { Component, Asset, Struct };
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    Kind kind = Kind::Component;
    HookMask hooks = kAllHooks;  // components: the frame and physics hooks the type overrides
    std::function<std::unique_ptr<Component>()> createComponent;  // empty for abstract types
    std::function<std::shared_ptr<Asset>()> createAsset;
    std::function<void*(Component*)> fromComponent;  // Component* to the declared type's pointer
    std::function<void*(Asset*)> fromAsset;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Optional: checks a loaded instance (declared with FieldList::check).
    std::function<void(const void* self, ContentCheck&)> check;

    const FieldInfo* field(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const OperationInfo* operation(std::string_view n) const {
        for (auto& o : operations)
            if (o.name == n) return &o;
        return nullptr;
    }
};

class TypeRegistry {
public:
    static TypeRegistry& instance();
    TypeInfo& add(TypeInfo info);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<const TypeInfo*> all() const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

// "Data", or a readable form of the C++ type name when the type is not registered.
std::string typeLabel(std::type_index type);

}  // namespace eng
