/*
 * Sets fields by name through reflection: look up the type, then the field, then let the field's
 * own loader read the JSON. A failed lookup is a fatal test failure that returns from the helper
 * only, so the calling test runs on unless it checks.
 */
#include "tests/game_support/wiring.h"

#include <string_view>
#include <typeindex>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/reflect/contexts.h"
#include "engine/reflect/type_info.h"

namespace game_testing {

namespace {

class SceneResolver : public eng::RefResolver {
public:
    explicit SceneResolver(const eng::Scene& scene) : scene_(scene) {}
    eng::Object* findObject(std::string_view path) const override { return scene_.find(path); }

private:
    const eng::Scene& scene_;
};

}  // namespace

void setField(eng::Component& component, const char* field, const nlohmann::json& value) {
    const eng::TypeInfo* type = component.typeInfo();
    ASSERT_NE(type, nullptr) << component.typeName() << " is not registered";
    const eng::FieldInfo* info = type->field(field);
    ASSERT_NE(info, nullptr) << component.typeName() << " declares no field " << field;
    eng::LoadContext c;
    c.file = "test scene";
    c.content = &component.world().content();
    info->load(type->fromComponent(&component), value, c);
    // Work the loader put off runs only now, with paths looked up in the component's own scene.
    SceneResolver resolver(component.scene());
    for (auto& resolve : c.deferred) resolve(resolver);
}

void setAssetField(eng::Asset& asset, const char* field, const nlohmann::json& value) {
    // typeid on the reference yields the asset's runtime class, so a derived asset is looked up
    // under its own type.
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find(std::type_index(typeid(asset)));
    ASSERT_NE(type, nullptr);
    const eng::FieldInfo* info = type->field(field);
    ASSERT_NE(info, nullptr) << type->name << " declares no field " << field;
    eng::LoadContext c;
    c.file = "test asset";
    info->load(type->fromAsset(&asset), value, c);
}

}  // namespace game_testing
