// The floating damage number: its placement, its label, facing the camera, and its own end.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/effects/pop_up_text.h"
#include "tests/game_effects/effects_fixture.h"

namespace {

using effects_test::EffectsTest;

// The shipped layout with the default offset and jitter.
constexpr const char* kNumber = "templates/number.json";
// The root scale of 0.01 turns the 240 by 80 canvas into 2.4 by 0.8 world units. "_text" refers to
// the child by its name, and label() below looks up the same name, so a rename has to change all
// of them together.
constexpr const char* kNumberText = R"({"root": {"name": "Number", "scale": 0.01, "components": [
    {"type": "RectTransform", "sizeDelta": [240, 80]},
    {"type": "Canvas", "renderMode": "WorldSpace"},
    {"type": "PopUpText", "_text": "Label"}],
  "children": [{"name": "Label", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Text", "fontSize": 40, "alignment": "MiddleCenter"}]}]}})";

// The enemy stands away from the origin and is turned a quarter about y, so its local axes differ
// from the world's. Tests that measure a number's local position therefore measure it in the
// enemy's frame.
class PopUp : public EffectsTest {
protected:
    PopUp() {
        content.write(kNumber, kNumberText);
        enemy = (*tw)->activeScene()->createObject("Enemy");
        enemy->transform().setPosition({5.f, 0.f, -2.f});
        enemy->transform().setEulerAngles({0.f, 90.f, 0.f});
    }
    // A number cloned the way an enemy does: at its position, identity rotation, as its child.
    bw::PopUpText& number() {
        auto t = (*tw)->content().loadTemplate(kNumber);
        eng::Object* o = (*tw)->activeScene()->instantiate(*t->root, enemy->transform().position(),
                                                           glm::quat(1.f, 0.f, 0.f, 0.f), enemy);
        return *o->getComponent<bw::PopUpText>();
    }
    // Both lookups are dereferenced unchecked, so the template must keep a "Label" child with a
    // Text on it.
    static eng::Text& label(bw::PopUpText& n) { return *n.object().find("Label")->getComponent<eng::Text>(); }

    eng::Object* enemy = nullptr;
};

TEST_F(PopUp, SetTextLiftsTheNumberAndJittersItSidewaysOnlyWithinTheIntensity) {
    // Both start outside the 0.6 jitter range on the far side, so the first draw replaces both: a
    // first draw of 0.2 makes lowest and highest 0.2.
    float lowest = 1.f, highest = -1.f;
    for (int i = 0; i < 40; ++i) {
        bw::PopUpText& n = number();
        // Taken before SetText, because the lift and the jitter are measured from where the number
        // was created.
        const glm::vec3 created = n.transform().localPosition();
        n.SetText({1.f, 0.5f, 0.f, 1.f}, "12.5");
        const glm::vec3 moved = n.transform().localPosition() - created;
        EXPECT_FLOAT_EQ(moved.y, 2.3f);
        EXPECT_FLOAT_EQ(moved.z, 0.f);
        EXPECT_LE(std::abs(moved.x), 0.6f);
        lowest = std::min(lowest, moved.x);
        highest = std::max(highest, moved.x);
        EXPECT_EQ(label(n).text, "12.5");
        EXPECT_EQ(label(n).colour, glm::vec4(1.f, 0.5f, 0.f, 1.f));
        n.object().destroy();  // one number at a time: numbers that land together stack (below)
        steps(1);
    }
    // Seeded: the draws spread over both sides.
    EXPECT_LT(lowest, -0.3f);
    EXPECT_GT(highest, 0.3f);
}

// Hits that land together on one enemy read as separate numbers, one above the other on
// alternating sides; a later hit starts from the bottom again. Another enemy's numbers do not count.
TEST_F(PopUp, NumbersThatLandTogetherStackInsteadOfMerging) {
    std::vector<glm::vec3> placed;
    // No frame is stepped inside this loop, so the three numbers share one game time and one
    // parent, and they count as landing together.
    for (int i = 0; i < 3; ++i) {
        bw::PopUpText& n = number();
        const glm::vec3 created = n.transform().localPosition();
        n.SetText(glm::vec4(1.f), "15");
        placed.push_back(n.transform().localPosition() - created);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(placed[static_cast<size_t>(i)].y, 2.3f + static_cast<float>(i) * bw::PopUpText::kStackStep, 1e-4f) << i;
    EXPECT_GT(placed[1].x, 0.f) << "the second on one side";
    EXPECT_LT(placed[2].x, 0.f) << "the third on the other";

    // This number is made before time moves on, so a different parent is what sets it apart from
    // the three above. Its local height is compared directly, without subtracting a starting
    // point, because it is created at the origin under an object left at its default place.
    eng::Object* other = (*tw)->activeScene()->createObject("Other");
    auto t = (*tw)->content().loadTemplate(kNumber);
    auto* alone = (*tw)->activeScene()->instantiate(*t->root, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), other)
                      ->getComponent<bw::PopUpText>();
    alone->SetText(glm::vec4(1.f), "4");
    EXPECT_FLOAT_EQ(alone->transform().localPosition().y, 2.3f) << "numbers of another enemy";

    // Each of these frames lasts 0.02 s, so the wait outlasts the window: a window of 0.5 s would
    // give 32 frames, or 0.64 s. The extra 2 cover the fraction the cast drops.
    steps(static_cast<int>(bw::PopUpText::kStackWindow * 60.f) + 2);
    bw::PopUpText& later = number();
    const glm::vec3 created = later.transform().localPosition();
    later.SetText(glm::vec4(1.f), "7");
    EXPECT_FLOAT_EQ(later.transform().localPosition().y - created.y, 2.3f) << "a later hit from the bottom";
}

TEST_F(PopUp, ACriticalHitsNumberIsBiggerAndInItsOwnColour) {
    bw::PopUpText& plain = number();
    plain.SetText({1.f, 0.9f, 0.3f, 1.f}, "10");
    bw::PopUpText& critical = number();
    critical.SetText({1.f, 0.9f, 0.3f, 1.f}, "20");
    // Called after SetText with the same colour as the plain number, so a differing label colour
    // can come only from this call.
    critical.ShowAsCritical();
    EXPECT_TRUE(critical.IsCritical());
    EXPECT_FALSE(plain.IsCritical());
    EXPECT_NEAR(critical.transform().localScale().x, plain.transform().localScale().x * 1.5f, 1e-6f);
    EXPECT_NE(label(critical).colour, label(plain).colour);
    EXPECT_EQ(label(critical).text, "20");
}

TEST_F(PopUp, SetPositionPlacesTheNumberAtTheOffsetAboveAWorldPoint) {
    bw::PopUpText& n = number();
    n.SetText(glm::vec4(1.f), "3");
    eng::Object* burst = (*tw)->activeScene()->createObject("Burst");
    n.object().setParent(burst);
    n.SetPosition({1.f, 0.8f, 2.f});
    // The height is 0.8 plus the 2.3 lift. With x expected at exactly 1, the sideways jitter from
    // the earlier SetText must not carry over.
    EXPECT_NEAR(glm::distance(n.transform().position(), glm::vec3(1.f, 3.1f, 2.f)), 0.f, 1e-5f);
}

TEST_F(PopUp, TheLabelLooksAlongTheCameraEveryFrame) {
    bw::PopUpText& n = number();
    steps(1);  // no camera yet: nothing to face, nothing fails
    EXPECT_EQ((*tw)->errorCount(), 0);

    eng::Object* cam = (*tw)->activeScene()->createObject("Camera");
    cam->addComponent<eng::Camera>();
    // The second pose adds a 5 degree roll, which forward alone would not reveal, so up is
    // compared as well. Equal forwards mean the label points the way the camera looks, not back at
    // it.
    for (glm::vec3 euler : {glm::vec3(30.f, 45.f, 0.f), glm::vec3(10.f, -120.f, 5.f)}) {
        cam->transform().setEulerAngles(euler);
        steps(1);
        const eng::Transform& t = label(n).transform();
        EXPECT_LT(glm::distance(t.forward(), cam->transform().forward()), 1e-4f);
        EXPECT_LT(glm::distance(t.up(), cam->transform().up()), 1e-4f);
    }
}

TEST_F(PopUp, ASpentNumberRisesFadesAndEndsByItselfEvenUnderAHiddenEnemy) {
    bw::PopUpText& n = number();
    n.SetText(glm::vec4(1.f), "7");
    eng::Ref<bw::PopUpText> kept = &n;
    eng::Text& text = label(n);
    // Read after SetText, so the initial lift is not counted as part of the rise.
    const float labelY = text.transform().position().y;
    steps(1);
    enemy->setActive(false);  // killed: older numbers stay under the hidden enemy

    // With the frame already stepped, this stops about 0.08 s before the end of the lifetime, less
    // what rounding up to whole frames adds. The 0.12 s run below then crosses the end.
    run(bw::PopUpText::kLifetime - 0.1f);
    ASSERT_TRUE(kept);
    EXPECT_GT(text.transform().position().y, labelY + 0.5f * bw::PopUpText::kRise);
    EXPECT_LT(text.colour.a, 0.5f);
    run(0.12f);
    // The Ref turns false once its target is destroyed. The plain reference `text` dangles from
    // then on and must not be read past this point.
    EXPECT_FALSE(kept);
    EXPECT_EQ((*tw)->errorCount(), 0);
}

}  // namespace
