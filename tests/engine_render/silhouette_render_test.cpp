// Characters marked with a Silhouette show through what hides them, and nothing else does; and
// point lights, whatever their number, each light their own spot.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/silhouette.h"
#include "tests/engine_render/render_fixture.h"

namespace render_test {
namespace {

using eng::Object;

class SilhouetteTest : public RenderTest {
protected:
    // A character of two spheres, the front one `gap` nearer the camera, under one root.
    Object* addCharacter(glm::vec3 at, float gap, bool marked) {
        Object* root = scene->createObject("Character");
        root->transform().setPosition(at);
        for (float dz : {0.f, -gap}) {
            Object* part = scene->createObject("Part", root);
            part->transform().setLocalPosition({0, 0, dz});
            auto* m = part->addComponent<eng::MeshRenderer>();
            m->setMesh("sphere");
            m->setColour({0, 1, 0, 1});
        }
        if (marked) root->addComponent<eng::Silhouette>()->colour = {0, 0, 1, 0.6f};
        return root;
    }
};

TEST_F(SilhouetteTest, AMarkedCharacterShowsThroughAWallInItsTint) {
    addCamera({0, 0, -8}, {0, 0, 0});
    addSun({0, 0, 1});
    addMesh("box", {0, 0, -2}, {1, 0, 0, 1}, glm::vec3(6, 3, 0.5f));  // a red wall
    addCharacter({-1.2f, 0, 1}, 0.f, true);
    addCharacter({1.2f, 0, 1}, 0.f, false);
    drawFrame();
    // Where the camera would see each character's middle, were the wall not there.
    const glm::ivec4 behindMarked = pixelAt({-1.2f, 0, 1}), behindPlain = pixelAt({1.2f, 0, 1});
    const glm::ivec4 wall = pixelAt({0, 1.2f, -2.3f});
    EXPECT_GT(behindMarked.b, wall.b + 100) << "the wall in front of the marked one takes its tint";
    EXPECT_LT(behindMarked.r, wall.r - 60);
    EXPECT_NEAR(behindPlain.b, wall.b, 3) << "an unmarked character stays hidden";
    EXPECT_NEAR(behindPlain.r, wall.r, 3);
}

TEST_F(SilhouetteTest, AVisibleCharacterAndItsOwnNearPartsAreNotTinted) {
    addCamera({0, 0, -8}, {0, 0, 0});
    addSun({0, 0, 1});
    addCharacter({0, 0, 0}, 0.4f, true);  // its front sphere hides the back one by 0.4 m
    drawFrame();
    const glm::ivec4 p = pixelAt({0, 0, -0.9f});
    EXPECT_GT(p.g, 200);
    EXPECT_LT(p.b, 30) << "no tint where only the character itself is in the way";
}

TEST_F(SilhouetteTest, ASilhouetteSwitchedOffOrOfAnInactiveCharacterDrawsNothing) {
    addCamera({0, 0, -8}, {0, 0, 0});
    addSun({0, 0, 1});
    addMesh("box", {0, 0, -2}, {1, 0, 0, 1}, glm::vec3(6, 3, 0.5f));
    Object* marked = addCharacter({-1.2f, 0, 1}, 0.f, true);
    Object* hidden = addCharacter({1.2f, 0, 1}, 0.f, true);
    marked->getComponent<eng::Silhouette>()->setEnabled(false);
    hidden->setActive(false);
    drawFrame();
    const glm::ivec4 wall = pixelAt({0, 1.2f, -2.3f});
    EXPECT_NEAR(pixelAt({-1.2f, 0, 1}).b, wall.b, 3);
    EXPECT_NEAR(pixelAt({1.2f, 0, 1}).b, wall.b, 3);
}

TEST_F(SilhouetteTest, TheHerosSilhouetteIsDrawnOverTheEnemiesBehindTheSameWall) {
    addCamera({0, 0, -8}, {0, 0, 0});
    addSun({0, 0, 1});
    addMesh("box", {0, 0, -2}, {1, 1, 1, 1}, glm::vec3(6, 3, 0.5f));
    Object* hero = addCharacter({0, 0, 2}, 0.f, true);  // made first, drawn last
    auto* heroTint = hero->getComponent<eng::Silhouette>();
    heroTint->colour = {0, 0, 1, 0.7f};
    heroTint->order = 1;
    addCharacter({0, 0, 1}, 0.f, true)->getComponent<eng::Silhouette>()->colour = {1, 0, 0, 0.7f};
    drawFrame();
    const glm::ivec4 p = pixelAt({0, 0, 1});
    EXPECT_GT(p.b, p.r + 60) << "the hero's tint lies over the enemy's";
}

// The lit shader comes in builds for fixed numbers of lights; every count must light every light's
// spot and leave the floor between them as it is without lights.
TEST_F(RenderTest, EveryPointLightLightsItsSpotWhateverTheirNumber) {
    addCamera({0, 14, 0}, {0, 0, 0});
    addMesh("plane", {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1}, glm::vec3(30, 1, 30));
    drawFrame();
    const glm::ivec4 dark = pixelAt({0, 0, 4});
    std::vector<Object*> lights;
    for (int count : {1, 3, 7, 16}) {
        while (static_cast<int>(lights.size()) < count) {
            const int i = static_cast<int>(lights.size());
            Object* o = scene->createObject("Glow");
            o->transform().setPosition({float(i % 8) * 1.6f - 5.6f, 0.4f, i < 8 ? -1.f : -3.f});
            auto* l = o->addComponent<eng::PointLight>();
            l->setColour({1, 0, 0});
            l->setIntensity(2.f);
            l->setRange(0.7f);
            lights.push_back(o);
        }
        drawFrame();
        for (int i = 0; i < count; ++i) {
            const glm::vec3 at = lights[static_cast<size_t>(i)]->transform().position();
            EXPECT_GT(pixelAt({at.x, 0, at.z}).r, dark.r + 60) << count << " lights, light " << i;
        }
        EXPECT_EQ(pixelAt({0, 0, 4}), dark) << count << " lights: the padding adds nothing";
    }
}

}  // namespace
}  // namespace render_test
