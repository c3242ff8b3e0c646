// The ability offer as a level places it: the pool (what an offer draws, what a pick takes away),
// the cards' titles, one pick per offer, an offer with nothing to show, the fly-in, pop, pick and
// shrink of the cards, the backdrop's fade and the card-area borders.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "game/abilities/ability_card_container.h"
#include "game/abilities/ability_chooser.h"
#include "game/abilities/ability_holder.h"
#include "game/player/player.h"
#include "tests/game_abilities/abilities_fixture.h"

namespace abilities_test {
namespace {

using Offer = std::vector<bw::AbilityData*>;

// Tests begin with load, which puts a chooser with a given pool into the arena and sends its two
// events to the journal. Most then call OnLevelUp, wait with settle, tap a card and wait until
// IsShowing is false. offerAndPick bundles these steps for tests that look only at the outcome.
// Helpers that use the chooser or the scene need a load first.
class ChooserTest : public AbilitiesTest {
protected:
    // C++ destroys a derived class's members before the base destructor runs, and the handlers
    // from load write into this class's journal through the captured this. Resetting tw here ends
    // the world while the journal is still alive.
    ~ChooserTest() override { tw.reset(); }  // the journal hears the chooser to the end

    void load(const std::vector<std::string>& abilities) {
        // A new file each time: the content keeps every asset it has read for the whole run.
        loadArena({.bundle = writeBundle("bundle" + std::to_string(bundles++), abilities)});
        // The handlers go onto the chooser of the scene just loaded, so a second load has to add
        // them again. The journal itself isn't cleared, and its entries run on across loads.
        chooser().PickStarted.add([this] { journal.push_back("PickStarted"); });
        // data is null when an offer ends without a pick, so the label may be read only after the
        // check.
        chooser().PickEnded.add([this](bw::AbilityData* data) {
            journal.push_back(data ? "PickEnded " + std::string(bw::AbilityLabelName(data->GetAbilityLabel())) : "PickEnded null");
        });
    }
    // Ability assets of five kinds, each with its own numbers.
    std::vector<std::string> fiveKinds() {
        // The five labels must differ. A pick removes the first pool entry with the picked label,
        // so with distinct labels the pool loses exactly the asset that was picked.
        return {writeAbility("damage", "DamageBoostAbilityData", {{"_damagePercent", 10}}),
                writeAbility("speed", "SpeedBoostAbilityData", {{"_speedPercent", 10}}),
                writeAbility("health", "HealthBoostAbilityData", {{"_healthPercent", 10}}),
                writeAbility("resist", "ResistBoostAbilityData", {{"_resistPercent", 10}}),
                writeAbility("splash", "SplashAttackAbilityData")};
    }
    Offer shown() const {
        Offer offer;
        // The order is that of InitedCards, so an index found in this list can be passed on to
        // card and tapCard.
        for (const auto& card : chooser().InitedCards()) offer.push_back(card->Data());
        return offer;
    }
    // i counts the cards of the current offer, which may be fewer than three; at throws for an
    // index past them.
    bw::AbilityCardContainer& card(size_t i) const { return *chooser().InitedCards().at(i); }
    // A failed ASSERT leaves just this helper, and the calling test goes on. The limit of 2 s is
    // well above the 0.55 s that three cards take to come to rest.
    void settle() { ASSERT_TRUE(runUntil([this] { return chooser().CardsSettled(); }, 2.f)); }
    // The tap goes to the card's present place on screen and through the UI's hit testing, so the
    // cards should be at rest first. Button()->click() skips the pointer and works wherever the
    // card is.
    void tapCard(size_t i) { tap(screenPointOf(card(i).object())); }
    // Offers, waits for the cards, taps card i and waits for the offer's end.
    bw::AbilityData* offerAndPick(size_t i, Offer* offered = nullptr) {
        chooser().OnLevelUp();
        settle();
        if (offered) *offered = shown();
        // The ability is read before the tap, while the card certainly belongs to this offer. The
        // wait below uses EXPECT because GoogleTest's fatal assertions can't be used in a function
        // that returns a value.
        bw::AbilityData* data = card(i).Data();
        tapCard(i);
        EXPECT_TRUE(runUntil([this] { return !chooser().IsShowing(); }, 2.f));
        return data;
    }
    eng::Object& slot(int i) const { return *scene->find("AbilityChooser/Slots/Slot" + std::to_string(i)); }
    // The three card objects are children 5 to 7 of the offer's root, so this depends on the order
    // of children in the template. Unlike card, it also reaches cards that the current offer
    // doesn't use.
    eng::Object& cardObject(int i) const { return *scene->find("AbilityChooser")->child(5 + static_cast<size_t>(i)); }
    float alpha() const { return scene->find("AbilityChooser")->getComponent<eng::CanvasGroup>()->alpha; }

    Journal journal;
    int bundles = 0;
};

TEST_F(ChooserTest, OneAbilityOnOfferShowsOneCardInTheFirstSlot) {
    load({writeAbility("damage", "DamageBoostAbilityData", {{"_damagePercent", 10}})});
    chooser().OnLevelUp();
    settle();
    ASSERT_EQ(chooser().InitedCards().size(), 1u);
    const glm::vec3 at = card(0).object().transform().position();
    EXPECT_NEAR(at.x, slot(0).transform().position().x, 0.01f);
    EXPECT_NEAR(at.y, slot(0).transform().position().y, 0.01f);
    // The two sides agree for all three objects only if the card in use is active and the other
    // two are not, whichever object the chooser took for its single card.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cardObject(i).activeSelf(), &cardObject(i) == &card(0).object()) << i;
    EXPECT_EQ(journal, Journal{"PickStarted"});
}

TEST_F(ChooserTest, OffersNeverRepeatAnAbilityTakeAwayOnlyWhatWasPickedAndBringBackTheRest) {
    // The pool holds 5, 4 and then 3 abilities at the three offers, so each offer can still fill
    // three cards.
    load(fiveKinds());
    std::vector<Offer> offers(3);
    std::vector<bw::AbilityData*> taken;
    for (Offer& offer : offers) taken.push_back(offerAndPick(0, &offer));
    for (size_t o = 0; o < offers.size(); ++o) {
        SCOPED_TRACE("offer " + std::to_string(o));
        ASSERT_EQ(offers[o].size(), 3u);
        EXPECT_EQ(std::set<bw::AbilityData*>(offers[o].begin(), offers[o].end()).size(), 3u) << "no ability twice";
        // Offer o is checked against the picks of the offers before it: offer 2, for example, must
        // hold neither taken[0] nor taken[1].
        for (size_t t = 0; t < o; ++t)
            EXPECT_EQ(std::count(offers[o].begin(), offers[o].end(), taken[t]), 0) << "taken in offer " << t;
    }
    // After the first pick four are left for three cards: at least two of the first offer's
    // untaken two come back.
    int back = 0;
    for (bw::AbilityData* data : offers[0])
        if (data != taken[0]) back += static_cast<int>(std::count(offers[1].begin(), offers[1].end(), data));
    // The four left are two untaken from the first offer and two that it didn't show. Three
    // different cards can hold at most the two new ones, so at least 3 - 2 = 1 is an untaken one
    // coming back.
    EXPECT_GE(back, 1);
    EXPECT_EQ(holder().AbilitiesData(), taken);
    EXPECT_EQ(chooser().Pool().size(), 2u);
    EXPECT_EQ(journal, (Journal{"PickStarted", "PickEnded " + std::string(bw::AbilityLabelName(taken[0]->GetAbilityLabel())),
                                "PickStarted", "PickEnded " + std::string(bw::AbilityLabelName(taken[1]->GetAbilityLabel())),
                                "PickStarted", "PickEnded " + std::string(bw::AbilityLabelName(taken[2]->GetAbilityLabel()))}));
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(ChooserTest, TakingEitherOfTwoAbilitiesWithOneLabelRemovesTheFirstOfThatLabel) {
    const std::string first = writeAbility("first", "DamageBoostAbilityData", {{"_damagePercent", 10}});
    const std::string second = writeAbility("second", "DamageBoostAbilityData", {{"_damagePercent", 50}});
    const std::string speed = writeAbility("speed", "SpeedBoostAbilityData", {{"_speedPercent", 10}});
    // Three abilities for three cards put all of them on offer, so the second damage boost is
    // certain to be there, at whatever place the draw gives it.
    load({first, second, speed});
    chooser().OnLevelUp();
    settle();
    const Offer offer = shown();
    const auto at = std::find(offer.begin(), offer.end(), &ability(second));
    ASSERT_NE(at, offer.end());
    tapCard(static_cast<size_t>(at - offer.begin()));
    ASSERT_TRUE(runUntil([this] { return !chooser().IsShowing(); }, 2.f));
    // The pool drops the first entry with the picked label, here the 10% boost, although the 50%
    // one was tapped; the rest keep their order. The holder still gets the tapped asset, hence 10
    // x 1.5 = 15 damage below.
    EXPECT_EQ(chooser().Pool(), (Offer{&ability(second), &ability(speed)}));
    EXPECT_FLOAT_EQ(stat(bw::Stats::Damage), 15.f) << "the one picked acts";
}

TEST_F(ChooserTest, EveryCardIsTitledWithItsLabelsNameAndShowsItsText) {
    // The position in this list is the numeric value of the ability label, so the order must
    // follow the enum; a label beyond the list makes at throw.
    const std::vector<std::string> names = {"CriticalAttack", "SpeedBoost",   "HealthBoost",    "DamageBoost",
                                            "ResistBoost",    "Regeneration", "Vampirism",      "AreaAttack",
                                            "SpinAttack",     "SplashAttack", "FireBall",       "SpellsExpander",
                                            "SpikeArmor",     "Duplicator",   "Ashsword",       "Zipsword"};
    loadArena({.bundle = "data/abilities/bundle_all.json"});
    std::set<std::string> seen;
    // Each offer takes one of the bundle's 16 abilities, so the last two have 2 and 1 cards. Card
    // 0 exists even then, which is why it is the one tapped.
    for (int offer = 0; offer < 16; ++offer) {
        chooser().OnLevelUp();
        settle();
        for (const auto& shownCard : chooser().InitedCards()) {
            bw::AbilityData& data = *shownCard->Data();
            const std::string title = shownCard->object().find("Title")->getComponent<eng::Text>()->text;
            EXPECT_EQ(title, names.at(static_cast<size_t>(data.GetAbilityLabel())));
            EXPECT_EQ(shownCard->object().find("Description")->getComponent<eng::Text>()->text, data.AbilityDiscription());
            EXPECT_FALSE(data.AbilityDiscription().empty()) << title;
            seen.insert(title);
        }
        tapCard(0);
        ASSERT_TRUE(runUntil([this] { return !chooser().IsShowing(); }, 2.f));
    }
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_EQ(holder().AbilitiesData().size(), 16u);
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(ChooserTest, ACardShowsTheAbilitysPictureOrElseASwatchOfItsLabelsColour) {
    load({writeAbility("pictured", "DamageBoostAbilityData", {{"Icon", {{"texture", "showcase/textures/ring.png"}}}}),
          writeAbility("lost", "SpeedBoostAbilityData", {{"Icon", {{"texture", "icons/lost.png"}}}})});
    chooser().OnLevelUp();
    ASSERT_EQ(chooser().InitedCards().size(), 2u);
    for (const auto& shownCard : chooser().InitedCards()) {
        const eng::UiImage& icon = *shownCard->object().find("IconRing/Icon")->getComponent<eng::UiImage>();
        const glm::vec2 size = icon.rectTransform()->rect().size;
        // The draw decides which card comes first, so the label tells the pictured ability from
        // the one whose texture can't be found.
        if (shownCard->Data()->GetAbilityLabel() == bw::AbilityLabel::DamageBoost) {
            EXPECT_EQ(icon.sprite().texture, "showcase/textures/ring.png");
            EXPECT_EQ(Text(glm::vec3(size, 0.f)), "(256, 256, 0)") << "the picture's own size";
            EXPECT_EQ(Text(glm::vec3(icon.colour)), "(1, 1, 1)") << "a picture keeps its colours";
        } else {
            EXPECT_EQ(icon.sprite().texture, "showcase/textures/circle.png") << "the card's own disc";
            EXPECT_EQ(Text(glm::vec3(size, 0.f)), "(120, 120, 0)");
            EXPECT_EQ(glm::vec3(icon.colour), glm::vec3(shownCard->Colour()));
            EXPECT_NE(shownCard->Colour(), glm::vec4(0.62f, 0.66f, 0.74f, 1.f)) << "the label's own colour";
        }
    }
    // A picture that can't be found leaves a line in the log but doesn't count as an error, as the
    // next check shows.
    EXPECT_NE(logText().find("ability card \"SpeedBoost\" shows no picture"), std::string::npos) << logText();
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(ChooserTest, AnOfferEndsInOnePickWhateverElseIsTapped) {
    load(fiveKinds());
    chooser().OnLevelUp();
    settle();
    bw::AbilityData* picked = card(0).Data();
    // This first tap makes the pick. The taps and the click that follow, and the second OnLevelUp,
    // must add neither a journal entry nor an ability.
    tapCard(0);
    tapCard(0);
    tapCard(1);
    card(2).Button()->click();  // as a bot taps
    chooser().OnLevelUp();      // an offer while one is up
    runFor(0.35f);
    EXPECT_EQ(card(1).object().transform().localScale().x, 0.f) << "a card tapped late shrinks like the rest";
    EXPECT_EQ(card(2).object().transform().localScale().x, 0.f);
    ASSERT_TRUE(runUntil([this] { return !chooser().IsShowing(); }, 2.f));
    runFor(1.f);
    EXPECT_EQ(journal, (Journal{"PickStarted", "PickEnded " + std::string(bw::AbilityLabelName(picked->GetAbilityLabel()))}));
    EXPECT_EQ(holder().AbilitiesData(), Offer{picked});

    bw::AbilityData* next = offerAndPick(1);
    // Two entries come from the first offer and two from this one, so the OnLevelUp made during
    // the first offer wasn't kept for later.
    EXPECT_EQ(journal.size(), 4u) << "the next offer takes a tap again";
    EXPECT_EQ(holder().AbilitiesData(), (Offer{picked, next}));
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(ChooserTest, AnOfferWithNothingToShowEndsAtOnceWithNothingPicked) {
    load({writeAbility("damage", "DamageBoostAbilityData", {{"_damagePercent", 10}})});
    offerAndPick(0);
    journal.clear();
    chooser().OnLevelUp();
    // No frame has run since OnLevelUp, so the entry can only have been written inside that call.
    EXPECT_EQ(journal, Journal{"PickEnded null"}) << "no PickStarted, and PickEnded before OnLevelUp returns";
    EXPECT_FALSE(chooser().IsShowing());
    // The empty test must come first, because card(0) would throw on an empty list.
    EXPECT_TRUE(chooser().InitedCards().empty() || !card(0).object().activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(cardObject(i).activeSelf());
    // One second is longer than the 0.5 s fade-out of the offer before, so the backdrop must be
    // fully gone by now.
    runFor(1.f);
    EXPECT_EQ(alpha(), 0.f);
    EXPECT_EQ(holder().AbilitiesData().size(), 1u);

    load({});
    chooser().OnLevelUp();
    EXPECT_EQ(journal, (Journal{"PickEnded null", "PickEnded null"}));
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(ChooserTest, CardsFlyInApartPopIntoTheirSlotsAndThePickShrinksTheOthers) {
    load(fiveKinds());
    const double start = now();
    chooser().OnLevelUp();
    ASSERT_EQ(chooser().InitedCards().size(), 3u);
    EXPECT_EQ(Text(card(0).object().transform().position()), "(640, -420, 0)") << "from below the screen's middle";
    EXPECT_FALSE(card(1).object().activeSelf());

    std::vector<double> shownAt(3, -1.0);
    std::vector<float> peak(3, 0.f);
    // The time limit ends the loop if the cards don't settle; the checks after it then fail
    // instead of the test hanging.
    while (!chooser().CardsSettled() && now() < start + 2.0) {
        frames(1);
        for (size_t i = 0; i < 3; ++i) {
            // -1 marks a card not yet seen active, so only its first active frame is recorded.
            // peak keeps the largest scale because the pop is over by the time the cards rest.
            if (shownAt[i] < 0 && card(i).object().activeSelf()) shownAt[i] = now() - start;
            peak[i] = std::max(peak[i], card(i).object().transform().localScale().x);
        }
    }
    EXPECT_NEAR(shownAt[1], 0.1, kFrame + 1e-6);
    EXPECT_NEAR(shownAt[2], 0.2, kFrame + 1e-6);
    // The third card starts at 0.2 s and needs 0.35 s, which makes 0.55 s. Times are read once a
    // frame, so each may be one frame off.
    EXPECT_NEAR(now() - start, 0.55, kFrame + 1e-6) << "the last card rests 0.35 s after its start";
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(peak[i], 1.2f, 0.02f) << "the pop overshoots by _scaleCoff";
        EXPECT_FLOAT_EQ(card(i).object().transform().localScale().x, 1.f);
        EXPECT_NEAR(card(i).object().transform().position().x, slot(static_cast<int>(i)).transform().position().x, 0.01f);
        EXPECT_NEAR(card(i).object().transform().position().y, slot(0).transform().position().y, 0.01f);
    }

    card(0).Button()->click();
    const double tapped = now();
    // The stages of a pick are sampled in turn: the others are gone by 0.21 s, the picked card is
    // central and enlarged by 0.31 s, and PickEnded comes at 0.6 s.
    runFor(0.21f);
    EXPECT_EQ(card(1).object().transform().localScale().x, 0.f);
    EXPECT_EQ(card(2).object().transform().localScale().x, 0.f);
    runFor(0.1f);
    EXPECT_NEAR(card(0).object().transform().position().x, 640.f, 0.5f) << "the pick moves to the middle";
    EXPECT_FLOAT_EQ(card(0).object().transform().localScale().x, 1.3f);
    ASSERT_TRUE(runUntil([this] { return journal.size() == 2; }, 1.f));
    EXPECT_NEAR(now() - tapped, 0.6, kFrame + 1e-6);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(cardObject(i).activeSelf());

    // The next offer: the shrunk cards grow from nothing through the pop to their rest.
    chooser().OnLevelUp();
    std::vector<float> first(3, -1.f);
    std::fill(peak.begin(), peak.end(), 0.f);
    while (!chooser().CardsSettled() && now() < tapped + 3.0) {
        frames(1);
        for (size_t i = 0; i < 3; ++i) {
            const float scale = card(i).object().transform().localScale().x;
            if (first[i] < 0 && card(i).object().activeSelf()) first[i] = scale;
            peak[i] = std::max(peak[i], scale);
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Card 0 is left out because it still has the 1.3 of its pick. Its largest scale is
        // therefore above the 1.2 of the pop, and its start is checked separately below.
        if (i > 0) {
            EXPECT_LT(first[i], 0.2f) << "a shrunk card starts small";
            EXPECT_NEAR(peak[i], 1.2f, 0.02f);
        }
        EXPECT_FLOAT_EQ(card(i).object().transform().localScale().x, 1.f);
    }
    EXPECT_GT(first[0], 1.2f) << "the card picked last starts from its picked size";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(ChooserTest, TheBackdropFadesInByTheFrameAndOutFromWhereThePickLeftIt) {
    load(fiveKinds());
    eng::UiModule& ui = *(*tw)->module<eng::UiModule>();
    tap({640.f, 360.f});
    EXPECT_EQ(alpha(), 0.f);
    input.press({640.f, 360.f});
    playFrames(1);
    // The flag covers a single frame, so it must be read right after the frame that plays the
    // press. The release is played afterwards so that the next press is a new one.
    EXPECT_FALSE(ui.consumedThisFrame()) << "between offers the backdrop lets the fight have the tap";
    input.release({640.f, 360.f});
    playFrames(1);

    chooser().OnLevelUp();
    EXPECT_FLOAT_EQ(alpha(), 0.1f) << "the first step comes with the offer";
    frames(4);
    // The offer itself made one step and the four frames made four more, so the gap left is 0.9^5
    // = 0.59 and alpha is about 0.41.
    EXPECT_NEAR(alpha(), 1.f - std::pow(0.9f, 5.f), 1e-5f) << "a tenth of the gap per frame";
    input.press({640.f, 60.f});
    playFrames(1);
    EXPECT_TRUE(ui.consumedThisFrame()) << "during an offer the backdrop takes taps";
    input.release({640.f, 60.f});
    playFrames(1);

    card(0).Button()->click();
    ASSERT_TRUE(runUntil([this] { return journal.size() == 2; }, 1.f));
    const float reached = alpha();
    // Seven fade steps come before the click and about 36 more in the pick's 0.6 s. 0.9^43 is
    // about 0.011, so alpha stands near 0.989. An extra frame or two before the click would carry
    // it over the limit.
    EXPECT_LT(reached, 0.99f) << "the pick ended before the fade-in did";
    frames(1);
    EXPECT_LE(alpha(), reached) << "the fade-in stops";
    runFor(0.25f);
    EXPECT_GT(alpha(), 0.f);
    EXPECT_LT(alpha(), reached);
    // With the single frame and the 0.25 s above, this makes about 0.53 s since the pick ended,
    // just past the fade's 0.5 s.
    runFor(0.26f);
    EXPECT_EQ(alpha(), 0.f) << "out in 0.5 s";
    EXPECT_EQ(errors(), 0) << logText();
}

TEST_F(ChooserTest, TheCardAreaBordersLieHalfACardsShareInFromTheScreensEdges) {
    load(fiveKinds());
    // 1280 pixels for three cards, less 40 of spacing each: 386.67 a card, half of it 193.33.
    EXPECT_NEAR(chooser().CardWidth(), 193.333f, 0.01f);
    EXPECT_NEAR(scene->find("AbilityChooser/LeftBorder")->transform().position().x, 193.333f, 0.01f);
    // The right border mirrors the left one: 1280 - 193.333 = 1086.667.
    EXPECT_NEAR(scene->find("AbilityChooser/RightBorder")->transform().position().x, 1086.667f, 0.01f);
    EXPECT_EQ(scene->find("AbilityChooser/RightBorder")->transform().position().z, 0.f);
}

}  // namespace
}  // namespace abilities_test
