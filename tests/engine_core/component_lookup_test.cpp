// Component lookups by type: through a base class, across to an interface, skipping removed ones.
// The lookups remember per concrete type whether it is a T, so these mix types and orders that a
// wrong memo (by slot, by object, or shared between two Ts) would answer wrongly.
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "tests/support/test_world.h"

using testing_support::TestWorld;

namespace {

struct Weapon : eng::Component {};
struct Sword : Weapon {};
struct Bow : Weapon {};
struct Shield : eng::Component {};

struct ILoot {
    virtual ~ILoot() = default;
    virtual int worth() const = 0;
    int weight = 3;  // gives the interface a size, so it does not sit where the Component does
};
// The interface comes first: a Component* and an ILoot* to it are different addresses.
struct Coin : ILoot, eng::Component {
    int worth() const override { return 5; }
};

TEST(ComponentLookup, FindsTheFirstMatchThroughBasesAndInterfacesForEachObject) {
    TestWorld tw;
    eng::Scene& s = tw.scene();
    auto* first = s.createObject("First");
    auto* shield = first->addComponent<Shield>();
    auto* bow = first->addComponent<Bow>();
    auto* sword = first->addComponent<Sword>();
    auto* coin = first->addComponent<Coin>();
    auto* second = s.createObject("Second");  // the same types in another order
    auto* coin2 = second->addComponent<Coin>();
    auto* sword2 = second->addComponent<Sword>();
    auto* bow2 = second->addComponent<Bow>();

    struct Case {
        const char* what;
        const void* found;
        const void* want;
    };
    const Case cases[] = {
        {"a base finds the first derived one", first->getComponent<Weapon>(), bow},
        {"a sibling type is not taken for another", first->getComponent<Sword>(), sword},
        {"the other sibling", first->getComponent<Bow>(), bow},
        {"an unrelated type", first->getComponent<Shield>(), shield},
        {"a component behind an interface", first->getComponent<Coin>(), coin},
        {"an interface beside Component", first->getComponent<ILoot>(), static_cast<ILoot*>(coin)},
        {"no such type", second->getComponent<Shield>(), nullptr},
        {"a base on the other object", second->getComponent<Weapon>(), sword2},
        {"an interface on the other object", second->getComponent<ILoot>(), static_cast<ILoot*>(coin2)},
        {"the first object again, after the second", first->getComponent<Weapon>(), bow},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found, c.want) << c.what;
    EXPECT_EQ(first->getComponent<ILoot>()->worth(), 5);
    EXPECT_EQ(first->getComponents<Weapon>(), (std::vector<Weapon*>{bow, sword}));
    EXPECT_EQ(second->getComponents<Weapon>(), (std::vector<Weapon*>{sword2, bow2}));
    EXPECT_TRUE(second->getComponents<Shield>().empty());
}

TEST(ComponentLookup, ARemovedComponentIsPassedOver) {
    TestWorld tw;
    auto* o = tw.scene().createObject("O");
    auto* bow = o->addComponent<Bow>();
    auto* sword = o->addComponent<Sword>();
    ASSERT_EQ(o->getComponent<Weapon>(), bow);
    bow->destroy();
    tw.frames(1);
    EXPECT_EQ(o->getComponent<Weapon>(), sword);
    EXPECT_EQ(o->getComponent<Bow>(), nullptr);
    EXPECT_EQ(o->getComponents<Weapon>(), (std::vector<Weapon*>{sword}));
}

}  // namespace
