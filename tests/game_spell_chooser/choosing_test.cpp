#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/rect_transform.h"
#include "game/spells/spell_thrower.h"
#include "game/ui/speel_chooser_display.h"
#include "game/ui/spell_view.h"
#include "tests/game_spell_chooser/chooser_fixture.h"

namespace chooser_test {
namespace {

using Kinds = std::vector<const bw::SpellData*>;
// The middle of a screen of 1280 by 720, in the pointer's coordinates.
constexpr glm::vec2 kScreenCentre{640.f, 360.f};

TEST_F(ChooserTest, TappingACardThrowsItsKindAndClosesThePanel) {
    openWith({"black_hole", "ice_blast", "tornado"});
    playFrames();
    ASSERT_EQ(cards().panelCount(), 3);
    bw::SpellView* tornado = cardOf(kind("tornado"));
    ASSERT_NE(tornado, nullptr);
    ASSERT_NE(cards().panels()[static_cast<size_t>(cards().centredIndex())], &tornado->object())
        << "the tapped card is not the centred one, so the tap itself must pick it";
    runReal(0.3);

    tap(screenPointOf(tornado->object()));
    EXPECT_EQ(kindInHand(), kind("tornado"));
    EXPECT_EQ(heldKinds(), (Kinds{kind("black_hole"), kind("ice_blast")}));
    EXPECT_EQ(cards().panelCount(), 0) << "cards go at once";
    EXPECT_TRUE(display().activeSelf()) << "the panel fades out first";
    EXPECT_EQ(journal, Journal{"Opened"});

    runReal(0.15);
    EXPECT_EQ(journal, Journal{"Opened"});
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
    runReal(0.07);
    EXPECT_EQ(journal, (Journal{"Opened", "Closed"}));
    EXPECT_FALSE(display().activeSelf());
    EXPECT_EQ(backGround().colour.a, 0.f);
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_EQ(errors(), 0);
}

// On a portrait screen five cards do not fit side by side: the arrows still reach each one,
// scrolling it whole into sight, and Enter throws the one in focus.
TEST_F(ChooserTest, TheArrowsReachEveryCardOfARowWiderThanTheScreenAndEnterThrowsIt) {
    const glm::vec2 screen{720.f, 1280.f};
    auto* ui = tw->world->module<eng::UiModule>();
    ui->setScreenSize(screen);
    openWith({"black_hole", "ice_blast", "tornado", "test_mystery", "test_lit"});
    runReal(0.3);
    auto key = [&](eng::Key k) {
        for (auto type : {eng::InputEvent::Type::KeyDown, eng::InputEvent::Type::KeyUp}) {
            eng::InputEvent e;
            e.type = type;
            e.key = k;
            input.add(e);
            playFrames();
        }
        runReal(0.4);  // the row snaps on real time
    };
    const std::vector<bw::SpellView*> row = shownCards();
    ASSERT_EQ(row.size(), 5u);
    auto inFocus = [&]() -> bw::SpellView* {
        const eng::Object* focused = ui->focused() ? &ui->focused()->object() : nullptr;
        for (bw::SpellView* card : row)
            if (focused && (focused == &card->object() || focused->isDescendantOf(&card->object()))) return card;
        return nullptr;
    };
    for (int i = 0; i < 4; ++i) key(eng::Key::Left);  // to the row's first card, wherever the focus began
    ASSERT_EQ(inFocus(), row.front());
    for (size_t i = 1; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        key(eng::Key::Right);
        ASSERT_EQ(inFocus(), row[i]);
        const auto corners = row[i]->object().getComponent<eng::RectTransform>()->worldCorners();
        EXPECT_GE(corners[0].x, 0.f);
        EXPECT_LE(corners[2].x, screen.x);
    }
    const bw::SpellData* last = row.back()->SpellData();
    key(eng::Key::Enter);
    EXPECT_EQ(kindInHand(), last);
    EXPECT_EQ(errors(), 0);
}

// Cancelling and closing are separate events: ThrowCanceled comes with the tap, Closed only after
// the fade, and both orbs stay in the inventory throughout.
TEST_F(ChooserTest, TheCloseButtonCancelsTheThrowAndSetsNoKind) {
    openWith({"black_hole", "ice_blast"});
    runReal(0.3);
    tap(screenPointOf(closeButton().object()));
    EXPECT_EQ(journal, (Journal{"Opened", "ThrowCanceled"}));
    EXPECT_EQ(kindInHand(), nullptr);
    EXPECT_EQ(heldKinds(), (Kinds{kind("black_hole"), kind("ice_blast")}));
    EXPECT_EQ(cards().panelCount(), 0);

    runReal(0.25);
    EXPECT_EQ(journal, (Journal{"Opened", "ThrowCanceled", "Closed"}));
    EXPECT_FALSE(display().activeSelf());
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_EQ(kindInHand(), nullptr);
    EXPECT_EQ(errors(), 0);
}

// A second tap on close while the panel fades cancels nothing more; a throw asked for during
// that fade ends the close at once, so the new panel stays up, slowed, until a choice.
TEST_F(ChooserTest, ACloseStillFadingNeitherCancelsTwiceNorHidesTheNextPanel) {
    openWith({"black_hole", "ice_blast"});
    runReal(0.3);
    tap(screenPointOf(closeButton().object()));
    // Clicks the button directly, without pointer input, so the second close arrives at once,
    // while the first is still fading.
    closeButton().click();
    EXPECT_EQ(journal, (Journal{"Opened", "ThrowCanceled"}));

    runReal(0.05);
    thrower->TryThrow(enemy);
    // Closed is raised inside TryThrow, ahead of the second Opened, so a listener never sees two
    // openings in a row.
    EXPECT_EQ(journal, (Journal{"Opened", "ThrowCanceled", "Closed", "Opened"}));
    // Outlasts both the 0.2 s fade and the 0.15 s delay: a leftover of the old closing would have
    // hidden the panel or restored the speed by now.
    runReal(0.5);
    EXPECT_TRUE(display().activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
    playFrames();
    ASSERT_EQ(cards().panelCount(), 2);
    EXPECT_EQ(errors(), 0);
}

// The opening's slow motion is still pending when the choice closes the panel: it switches on
// at 0.15 s all the same, and the closing switches it off when it ends 0.2 s after the choice.
TEST_F(ChooserTest, AChoiceWithinTheSlowMotionDelayStillSlowsUntilTheCloseEnds) {
    // A snapshot of one event, taken from two places, the Closed listener and the frame loop, into
    // one list, so that their order can be checked too.
    struct Mark {
        std::string what;
        double at;  // real seconds since the opening
        bool panelShown;
        int cards;
    };
    std::vector<Mark> marks;
    double opened = 0.0, chosen = -1.0;
    float lastScale = timeScale();
    chooser->Closed.add([&] {
        marks.push_back({"Closed at scale " + std::to_string(timeScale()), realNow() - opened, display().activeSelf(),
                         cards().panelCount()});
    });

    openWith({"black_hole", "ice_blast"});
    opened = realNow();
    playFrames();
    bw::SpellView* centred = shownCards()[static_cast<size_t>(cards().centredIndex())];
    // Read before the release, because the choice removes the cards and the view must not be used
    // after that.
    const bw::SpellData* centredKind = centred->SpellData();
    // Press and release are played by hand so that the frame after the release falls inside the
    // loop below, which notes the time of the choice.
    input.press(screenPointOf(centred->object()));
    playFrames();
    input.release(screenPointOf(centred->object()));
    // Long enough for everything: a choice before 0.15 s ends its closing before 0.35 s.
    while (realNow() - opened < 0.6) {
        playFrames();
        // The -1 stands for no choice yet, so only the first frame with an orb in the hand sets
        // the time.
        if (chosen < 0.0 && kindInHand()) chosen = realNow() - opened;
        // The scale is looked at only after a frame has been played, while the Closed listener
        // runs during it. That is why "slow off" is listed after "Closed" although the speed was
        // back to 1 when Closed was raised.
        if (timeScale() != lastScale) {
            marks.push_back({timeScale() < 1.f ? "slow on" : "slow off", realNow() - opened, display().activeSelf(),
                             cards().panelCount()});
            lastScale = timeScale();
        }
    }

    ASSERT_GT(chosen, 0.0);
    // Makes sure the case is the intended one: a later choice would find slow motion already on.
    ASSERT_LT(chosen, 0.15);
    EXPECT_EQ(kindInHand(), centredKind);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].what, "slow on");
    // Changes are seen only at frame ends, so a time may be off by one frame.
    EXPECT_NEAR(marks[0].at, 0.15, kFrame + 1e-6);
    EXPECT_TRUE(marks[0].panelShown) << "the closing is under way";
    EXPECT_EQ(marks[0].cards, 0) << "the cards were already removed";
    // The closing ends in one step: slow motion off, panel hidden, then Closed.
    EXPECT_EQ(marks[1].what, "Closed at scale 1.000000");
    EXPECT_NEAR(marks[1].at, chosen + 0.2, kFrame + 1e-6);
    EXPECT_FALSE(marks[1].panelShown);
    EXPECT_EQ(marks[2].what, "slow off");
    // Two different frames are at least a whole frame apart, so half a frame admits only the same
    // one.
    EXPECT_NEAR(marks[2].at, marks[1].at, kFrame / 2) << "in the same frame";
    EXPECT_EQ(journal, (Journal{"Opened", "Closed"}));
    EXPECT_EQ(errors(), 0);
}

// Centring alone and dragging alone must each choose nothing; the choice needs a finished drag
// followed by a panel coming to rest in the centre.
TEST_F(ChooserTest, ASwipeChoosesOnlyOnceTheDragHasEndedAndAPanelIsCentred) {
    int centredEvents = 0;
    cards().onPanelCentred.add([&](int) { ++centredEvents; });
    openWith({"black_hole", "ice_blast", "tornado"});
    playFrames();
    ASSERT_EQ(cards().panelCount(), 3);

    // The view centring a panel by itself, with no drag before it, chooses nothing.
    cards().goToPanel(0);
    runReal(1.0);
    ASSERT_EQ(centredEvents, 1);
    EXPECT_EQ(kindInHand(), nullptr);
    ASSERT_EQ(cards().panelCount(), 3);

    // Drag most of a card's width to the left and hold it there.
    const bw::SpellData* next = shownCards()[1]->SpellData();
    input.press(kScreenCentre);
    playFrames();
    // Twenty steps of 14 pixels, one a frame, move the pointer 280 to the left, the very point
    // where it is released later, so the release adds no movement.
    for (int i = 1; i <= 20; ++i) {
        input.moveTo(kScreenCentre - glm::vec2(14.f * static_cast<float>(i), 0.f));
        playFrames();
    }
    runReal(0.5);
    EXPECT_TRUE(cards().isDragging());
    EXPECT_EQ(kindInHand(), nullptr);
    EXPECT_EQ(cards().panelCount(), 3);
    EXPECT_EQ(journal, Journal{"Opened"});

    input.release(kScreenCentre - glm::vec2(280.f, 0.f));
    playFrames();
    EXPECT_EQ(kindInHand(), nullptr) << "the view is still snapping";
    // One second covers the rest of the snapping, which makes the choice, and the 0.2 s closing
    // after it, so Closed is already in the journal.
    runReal(1.0);
    EXPECT_EQ(centredEvents, 2);
    EXPECT_EQ(kindInHand(), next);
    EXPECT_EQ(cards().panelCount(), 0);
    EXPECT_EQ(journal, (Journal{"Opened", "Closed"}));
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace chooser_test
