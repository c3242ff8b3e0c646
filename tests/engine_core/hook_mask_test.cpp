// The hooks a component type overrides are known without running them, through every way a
// component comes to be: added in code, made by its registered type, cloned.
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/type_info.h"

namespace {

// The classes below each override a different set of hooks, down to none at all, so every expected
// mask can be read straight off the class bodies.
class Mover : public eng::Component {
public:
    void onUpdate() override {}
};
class LateMover : public Mover {  // inherits onUpdate, adds its own
public:
    void onLateUpdate() override {}
    void onCollisionEnter(const eng::Collision&) override {}
};
class Sensor : public eng::Component {
public:
    void onTriggerStay(eng::Collider&) override {}
};
class Quiet : public eng::Component {};

}  // namespace

// Puts the type in the registry under the name the second test looks up.
BW_REGISTER_COMPONENT(LateMover);

TEST(HookMask, FoundThroughTheWholeClassChain) {
    EXPECT_EQ(eng::overriddenHooks<Quiet>(), 0u);
    EXPECT_EQ(eng::overriddenHooks<Mover>(), eng::kHookUpdate);
    // The onUpdate bit comes from Mover, so a check of LateMover's own members alone would find
    // two bits, not three.
    EXPECT_EQ(eng::overriddenHooks<LateMover>(), eng::kHookUpdate | eng::kHookLateUpdate | eng::kHookCollisionEnter);
    EXPECT_EQ(eng::overriddenHooks<Sensor>(), eng::kHookTriggerStay);
}

TEST(HookMask, AddedMadeByTypeAndClonedComponentsKnowTheirHooks) {
    eng::World world;
    eng::Scene& scene = world.createScene("hooks");
    eng::Object* o = scene.createObject("O");
    EXPECT_EQ(o->addComponent<Sensor>()->overriddenHooks(), eng::kHookTriggerStay);
    const eng::TypeInfo* type = eng::TypeRegistry::instance().find("LateMover");
    // Stops the test here on a failed lookup, because the type is dereferenced below.
    ASSERT_NE(type, nullptr);
    eng::Object* registered = scene.createObject("Registered");
    // Made from the type description, the component comes back as a plain Component pointer, so
    // its mask can't come from the static type.
    eng::Component* made = registered->addComponent(*type);
    const eng::HookMask want = eng::kHookUpdate | eng::kHookLateUpdate | eng::kHookCollisionEnter;
    EXPECT_EQ(made->overriddenHooks(), want);
    // The clone goes through neither addComponent call in this test, yet must report the same
    // three hooks.
    eng::Object* copy = scene.instantiate(*registered);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<LateMover>()->overriddenHooks(), want);
}
