// A watcher of the scene catches up on the components that joined since its last look, in
// creation order, without the ones destroyed meanwhile and whatever compaction did to the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/scene_watch.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/type_info.h"
#include "tests/support/test_world.h"

using testing_support::TestWorld;

namespace {

struct Tag : eng::Component {
    template <class F>
    static void declareFields(F& f) {
        f.field("name", &Tag::name);
    }
    std::string name;
};

}  // namespace

BW_REGISTER_COMPONENT(Tag);

namespace {

std::vector<std::string> since(eng::Scene& scene, std::uint64_t mark) {
    std::vector<std::string> names;
    scene.forEachComponentSince(mark, [&](eng::Component& c) {
        if (auto* t = dynamic_cast<Tag*>(&c)) names.push_back(t->name);
    });
    return names;
}

TEST(ComponentsSince, OnlyTheNewOnesInCreationOrderWithoutTheDestroyed) {
    TestWorld tw;
    eng::Scene& scene = tw.scene();
    auto tag = [&](const char* name, eng::Object* on = nullptr) {
        eng::Object* o = on ? on : scene.createObject(name);
        o->addComponent<Tag>()->name = name;
        return o;
    };
    eng::Object* a = tag("a");
    tag("b");
    const std::uint64_t first = scene.componentsRegistered();
    EXPECT_TRUE(since(scene, first).empty());

    eng::Object* c = tag("c");
    tag("d");
    tag("c2", c);
    EXPECT_EQ(since(scene, first), (std::vector<std::string>{"c", "d", "c2"}));
    EXPECT_EQ(since(scene, 0), (std::vector<std::string>{"a", "b", "c", "d", "c2"}));

    // Removed before and after the mark: the list shrinks, the new ones stay found, in order.
    a->destroy();
    c->destroy();
    tw.frames(1);
    const std::uint64_t second = scene.componentsRegistered();
    tag("e");
    EXPECT_EQ(since(scene, first), (std::vector<std::string>{"d", "e"}));
    EXPECT_EQ(since(scene, second), (std::vector<std::string>{"e"}));

    // A clone's components join like any other.
    scene.instantiate(*scene.find("e"));
    EXPECT_EQ(since(scene, second), (std::vector<std::string>{"e", "e"}));
}

// A watch hands each component over once; one that the callback itself adds comes at the next
// look, not never; a new scene starts it over.
TEST(ComponentsSince, AWatchHandsEachComponentOverOnceThoseAddedWhileLookingIncluded) {
    TestWorld tw;
    eng::Scene& one = tw.scene("one");
    one.createObject("a")->addComponent<Tag>()->name = "a";
    eng::SceneWatch watch;
    std::vector<std::string> seen;
    auto look = [&](eng::Scene& scene) {
        watch.catchUp(scene, [&](eng::Component& c) {
            auto* t = dynamic_cast<Tag*>(&c);
            if (!t) return;
            seen.push_back(t->name);
            if (t->name == "a") scene.createObject("b")->addComponent<Tag>()->name = "b";
        });
    };
    EXPECT_TRUE(watch.sceneChanged(one));
    look(one);
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(watch.sceneChanged(one));
    look(one);
    look(one);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));

    eng::Scene& two = tw.scene("two");
    two.createObject("c")->addComponent<Tag>()->name = "c";
    EXPECT_TRUE(watch.sceneChanged(two));
    seen.clear();
    look(two);
    EXPECT_EQ(seen, (std::vector<std::string>{"c"}));
}

TEST(ComponentsSince, EverySceneHasItsOwnId) {
    TestWorld tw;
    const std::uint64_t first = tw.scene("one").id();
    EXPECT_NE(tw.scene("two").id(), first);
}

}  // namespace
