// The ability cards on a portrait phone: every card of the offer is on screen, so the keyboard
// and the gamepad reach and press each one, as a finger can.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_module.h"
#include "game/abilities/ability_chooser.h"
#include "tests/game_menus/menu_fixture.h"

namespace menus_test {
namespace {

class PortraitCards : public SandboxMenus {
protected:
    void SetUp() override {
        openShippedWorld();
        (*tw)->module<eng::UiModule>()->setScreenSize(kScreen);
        (*tw)->loadSceneNow("level1");
        playFrames(2);
    }
    static constexpr glm::vec2 kScreen{720.f, 1280.f};
};

TEST_F(PortraitCards, EveryCardOfTheOfferIsOnScreenAndTheFocusPicksTheLast) {
    auto& chooser = *root("Level").find("AbilityChooser")->getComponent<bw::AbilityChooser>();
    ASSERT_TRUE(runUntil([&] { return chooser.CardsSettled(); }, 15.f)) << "the first offer comes";
    auto* ui = (*tw)->module<eng::UiModule>();
    const std::vector<eng::Selectable*> cards = ui->focusCandidates();
    ASSERT_EQ(cards.size(), chooser.InitedCards().size());
    ASSERT_EQ(cards.size(), 3u);
    for (eng::Selectable* card : cards) {
        const auto corners = card->rectTransform()->worldCorners();
        EXPECT_GE(corners[0].x, 0.f) << card->object().path();
        EXPECT_LE(corners[2].x, kScreen.x) << card->object().path();
    }
    bw::AbilityData* picked = nullptr;
    chooser.PickEnded.add([&](bw::AbilityData* a) { picked = a; });
    press(eng::Key::Right);
    press(eng::GamepadButton::DpadRight);
    EXPECT_EQ(ui->focused(), cards.back()) << "the right-most card";
    press(eng::Key::Enter);
    ASSERT_TRUE(runUntil([&] { return picked != nullptr; }, 5.f));
}

}  // namespace
}  // namespace menus_test
