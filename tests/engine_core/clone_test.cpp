// Templates: clones point at their own parts, keep outside references, and wait to start.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "probe.h"
#include "tests/support/test_world.h"

using core_test::journal;
using core_test::Probe;
using testing_support::TestWorld;

namespace {

// Instantiates objects from templates and checks what the copy holds, when its hooks run and where
// it is placed. A template can be an object living in the scene or a detached one owned by the
// test. Hook calls are read from journal(), which outlives a single test, so it is cleared just
// before the clone is made.
TEST(Clone, InternalReferencesPointToTheCloneAndOutsideOnesStay) {
    TestWorld tw;
    eng::Scene& s = tw.scene();
    auto* outside = s.createObject("Outside");
    auto* root = s.createObject("Enemy");
    auto* body = s.createObject("Body", root);
    auto* rootProbe = root->addComponent<Probe>();
    auto* bodyProbe = body->addComponent<Probe>();
    // peer and self point inside the Enemy tree and have to be redirected in the copy; other
    // points outside it and has to stay as it is.
    rootProbe->peer = bodyProbe;
    rootProbe->other = outside;
    rootProbe->self = root;
    rootProbe->label = "copied";
    bodyProbe->setEnabled(false);

    eng::Object* copy = s.instantiate(*root, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    auto* copyProbe = copy->getComponent<Probe>();
    ASSERT_NE(copyProbe, nullptr);
    EXPECT_NE(copyProbe, rootProbe);
    EXPECT_EQ(copyProbe->label, "copied");
    EXPECT_EQ(copyProbe->peer.get(), copy->find("Body")->getComponent<Probe>());
    EXPECT_EQ(copyProbe->self.get(), copy);
    EXPECT_EQ(copyProbe->other.get(), outside);
    EXPECT_FALSE(copy->find("Body")->getComponent<Probe>()->enabled()) << "the enabled flag is copied";
    EXPECT_EQ(copy->transform().position(), glm::vec3(1, 2, 3));
}

TEST(Clone, CreationAndEnableRunBeforeReturnStartWaitsForTheCaller) {
    TestWorld tw;
    eng::Scene& s = tw.scene();
    auto proto = std::make_unique<eng::Object>("Proto");
    proto->addComponent<Probe>()->label = "clone";
    journal().clear();
    eng::Object* copy = s.instantiate(*proto, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    // The lines already carry the label "clone", so field values are copied before the creation
    // hook runs.
    EXPECT_EQ(journal(), (std::vector<std::string>{"clone:create", "clone:enable"}));
    // Start logs this new label, which leaves the caller time to configure a clone before the next
    // frame.
    copy->getComponent<Probe>()->label = "configured";
    tw.frames(1);
    EXPECT_EQ(journal().back(), "configured:start");
    EXPECT_TRUE(proto->getComponent<Probe>()->isCreated() == false) << "a detached template never runs hooks";
}

TEST(Clone, AsAChildAndInactive) {
    TestWorld tw;
    eng::Scene& s = tw.scene();
    auto* parent = s.createObject("Parent");
    parent->transform().setPosition({5, 0, 0});
    auto proto = std::make_unique<eng::Object>("Proto");
    proto->addComponent<Probe>()->label = "sleeper";
    proto->setActive(false);
    journal().clear();
    eng::Object* copy = s.instantiate(*proto, {5, 0, 1}, glm::quat(1, 0, 0, 0), parent);
    EXPECT_EQ(copy->parent(), parent);
    // The position passed to instantiate is in world space: (5, 0, 1) under a parent at (5, 0, 0)
    // leaves a local (0, 0, 1).
    EXPECT_NEAR(glm::distance(copy->transform().localPosition(), glm::vec3(0, 0, 1)), 0.f, 1e-5f);
    EXPECT_TRUE(journal().empty()) << "an inactive clone runs nothing until activated";
    copy->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"sleeper:create", "sleeper:enable"}));
}

}  // namespace
