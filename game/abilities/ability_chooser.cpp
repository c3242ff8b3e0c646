/*
 * Runs the ability offers of a level: it draws random abilities onto a fixed set of cards, flies
 * the cards in and gives the picked ability to the holder. onCreate makes the cards and the pool
 * once. OnLevelUp moves the state from Idle to Showing, a card's PickedStart moves it to Picking,
 * and its PickedEnd brings it back to Idle, each handler ignoring calls that arrive in another
 * state. A picked ability leaves the pool, so later offers draw from what remains.
 */
#include "game/abilities/ability_chooser.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/tween/tween_kinds.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/abilities/ability_data.h"
#include "game/abilities/ability_holder.h"
#include "game/core/required.h"
#include "game/player/expirience_holder.h"
#include "game/waves/wave_layout.h"

namespace bw {

BW_REGISTER_COMPONENT(AbilityChooser);


void AbilityChooser::onCreate() {
    const eng::Object* source = _containerTemplate.source();
    if (!source || !source->getComponent<AbilityCardContainer>())
        throw eng::NullReferenceError("null reference: AbilityChooser on \"" + object().path() +
                                      "\": _containerTemplate is not set or has no AbilityCardContainer on its root");
    eng::Canvas* canvas = object().getComponentInParent<eng::Canvas>();
    if (!canvas)
        throw eng::NullReferenceError("null reference: AbilityChooser on \"" + object().path() + "\" is on no canvas");
    // The scale each card settles at in ShowCards. It is kept from the template because a pick
    // leaves the cards' own scales changed.
    _cardScale = source->transform().localScale();
    _parentCanvas = canvas;
    _cardWidth = (_cardsCount > 0 ? canvas->pixelSize().x / static_cast<float>(_cardsCount) : 0.f) - _spacing;

    for (int i = 0; i < _cardsCount; ++i) {
        eng::Object* copy = scene().instantiate(*source, &object());
        if (auto* rect = copy->getComponent<eng::RectTransform>()) rect->setSize(0, kCardWidth);
        copy->setActive(false);
        _cards.emplace_back(copy->getComponent<AbilityCardContainer>());
    }
    // The pool is the chooser's own list, so taking a picked ability out leaves the bundle asset
    // as it was. Empty entries are passed over.
    if (const AbilitiesDataBundle* bundle = _dataBundle.get())
        for (int i = 0; i < bundle->AbilityCount(); ++i)
            if (AbilityData* data = (*bundle)[i].get()) _abilities.push_back(data);
}

void AbilityChooser::onEnable() {
    for (const auto& ref : _cards)
        if (AbilityCardContainer* card = ref.get()) {
            card->PickedStart.add(this, &AbilityChooser::OnPickedStart);
            card->PickedEnd.add(this, &AbilityChooser::OnPickedEnd);
        }
    if (ExpirienceHolder* holder = _expirienceHolder.get()) holder->LevelUp.add(this, &AbilityChooser::OnExpirienceLevelUp);
}

void AbilityChooser::onDisable() {
    for (const auto& ref : _cards)
        if (AbilityCardContainer* card = ref.get()) {
            card->PickedStart.remove(this, &AbilityChooser::OnPickedStart);
            card->PickedEnd.remove(this, &AbilityChooser::OnPickedEnd);
        }
    if (ExpirienceHolder* holder = _expirienceHolder.get())
        holder->LevelUp.remove(this, &AbilityChooser::OnExpirienceLevelUp);
}

void AbilityChooser::OnLevelUp() {
    // A level-up during an open offer is dropped, not queued.
    if (_state != State::Idle) return;
    _nonPicked.clear();
    _nonPicked = _abilities;
    const bool hasCard = std::any_of(_cards.begin(), _cards.end(), [](const auto& card) { return bool(card); });
    // The state stays Idle and PickStarted is not raised, so a listener can get PickEnded with
    // null and no start before it.
    if (_nonPicked.empty() || !hasCard) {
        // Nothing to offer: the offer ends at once, so whoever waits for it goes on.
        PickEnded.raise(nullptr);
        return;
    }
    // Set before the event, so a listener that calls OnLevelUp again is turned away.
    _state = State::Showing;
    PickStarted.raise();

    _initedCards.clear();
    for (const auto& ref : _cards) {
        AbilityCardContainer* card = ref.get();
        // With 3 cards and 2 abilities left, the third card is not filled and stays out of
        // _initedCards, so ShowCards never activates it.
        if (!card || _nonPicked.empty()) continue;
        // The result is used directly as an index, so the upper bound must be exclusive: with 5
        // left, 0 to 4.
        const int index = world().random().range(0, static_cast<int>(_nonPicked.size()));
        card->InitCard(_nonPicked[static_cast<size_t>(index)]);
        // Removing the drawn entry keeps it off the other cards. An ability listed twice in the
        // bundle is two entries and can still fill two cards.
        _nonPicked.erase(_nonPicked.begin() + index);
        card->SetPickable(true);
        _initedCards.emplace_back(card);
    }
    _showing = startSequence(ShowCards());
}

eng::Sequence AbilityChooser::ShowCards() {
    _flyTweens.clear();
    const float centreX = Required(*this, _parentCanvas, "_parentCanvas").pixelSize().x / 2.f;
    // A copy, because the loop is suspended between cards and must not depend on the member
    // staying unchanged.
    const std::vector<eng::Ref<AbilityCardContainer>> cards = _initedCards;
    for (size_t i = 0; i < cards.size(); ++i) {
        AbilityCardContainer* card = cards[i].get();
        if (!card) continue;
        eng::Object& o = card->object();
        // A shrink left over from the last offer would otherwise go on driving the scale against
        // the new pop.
        eng::tween::killAll(o);
        // Cards start at the canvas's middle (x = 640 on a 1280 pixel wide one), below its bottom
        // edge when _offset is positive.
        o.transform().setPosition({centreX, -_offset, 0.f});
        o.setActive(true);
        const eng::Object& slot = Slot(i);
        const eng::Object& firstSlot = Slot(0);
        // Each card takes x from its own slot but y from the first, so the cards land in one row
        // even if the slots differ in height.
        const glm::vec3 to(slot.transform().position().x, firstSlot.transform().position().y, 0.f);
        _flyTweens.push_back(eng::tween::moveTo(o, to, kFlyTime));
        eng::TweenSequence pop = eng::tween::sequence(world());
        // The growth lasts as long as the flight, so a card arrives at its largest and then
        // settles. With a card scale of 1 and _scaleCoff of 1.2 it goes to 1.2, then back to 1.
        pop.append(eng::tween::scaleTo(o, _cardScale * _scaleCoff, kFlyTime))
            .append(eng::tween::scaleTo(o, _cardScale, kSettleTime))
            .setTarget(&o);
        _flyTweens.push_back(pop);
        co_await eng::wait::seconds(kCardInterval);
    }
}

const eng::Object& AbilityChooser::Slot(size_t index) const {
    if (index < _staticPositions.size())
        if (const eng::Object* slot = _staticPositions[index].get()) return *slot;
    throw eng::NullReferenceError("null reference: AbilityChooser on \"" + object().path() + "\": _staticPositions/" +
                                  std::to_string(index) + " is not set");
}

void AbilityChooser::HideCards() {
    // Stopped first, or the sequence could activate further cards after they were hidden.
    _showing.stop();
    for (const auto& ref : _initedCards)
        if (AbilityCardContainer* card = ref.get()) card->object().setActive(false);
}

bool AbilityChooser::CardsSettled() const {
    // The tweens alone are not enough: while the sequence runs, cards may still be waiting to
    // start theirs.
    if (_state != State::Showing || _showing.isRunning()) return false;
    return std::none_of(_flyTweens.begin(), _flyTweens.end(), [](const eng::Tween& t) { return t.isRunning(); });
}

std::vector<AbilityData*> AbilityChooser::Pool() const { return _abilities; }

void AbilityChooser::OnPickedStart(AbilityCardContainer* picked) {
    if (_state != State::Showing) return;
    _state = State::Picking;
    _pickedCard = picked;
    // Cards still to fly in stay hidden; those under way land at once, so the pick starts from
    // the slot and the shrink is not fought by a pop.
    _showing.stop();
    for (const auto& ref : _cards) {
        AbilityCardContainer* card = ref.get();
        if (!card) continue;
        // Every card loses its taps, the picked one included, so no second pick can start during
        // the shrink.
        card->SetPickable(false);
        // Must come before the shrink is made, which it would otherwise complete at once.
        eng::tween::completeAll(card->object());
        if (card != picked) eng::tween::scaleTo(card->object(), 0.f, kShrinkTime);
    }
}

void AbilityChooser::OnPickedEnd(AbilityData* data) {
    AbilityCardContainer* picked = _pickedCard.get();
    // Only the end of the pick that OnPickedStart recorded counts, and only with the ability that
    // card still shows.
    if (_state != State::Picking || !picked || picked->Data() != data) return;
    HideCards();
    if (data) {
        // Matched by label rather than by pointer, and just the first match goes. It leaves the
        // pool before AddAbility, so it is not put back when that throws.
        const auto same = std::find_if(_abilities.begin(), _abilities.end(), [data](const AbilityData* a) {
            return a->GetAbilityLabel() == data->GetAbilityLabel();
        });
        if (same != _abilities.end()) _abilities.erase(same);
        try {
            Required(*this, _abilityHolder, "_abilityHolder").AddAbility(data);
        } catch (const std::exception& e) {
            // The offer still ends: the level must go on even when the ability could not act.
            world().reportError(object().path() + " AbilityChooser: giving \"" + data->assetPath() + "\"", e);
        }
    }
    // The state and the picked card are cleared before the event, so a listener may open the next
    // offer from inside PickEnded.
    _state = State::Idle;
    _pickedCard.reset();
    PickEnded.raise(data);
}

// Reports problems in the set-up without stopping at the first, except that a missing bundle ends
// the check, since the counts below need it. Spare slots are allowed.
void AbilityChooser::CheckContent(eng::ContentCheck& check) const {
    if (static_cast<int>(_staticPositions.size()) < _cardsCount)
        check.error("_staticPositions has " + std::to_string(_staticPositions.size()) + " slots for " +
                    std::to_string(_cardsCount) + " cards (_cardsCount): every card needs a slot");
    for (size_t i = 0; i < _staticPositions.size(); ++i)
        if (!_staticPositions[i]) check.error("_staticPositions/" + std::to_string(i) + " is not set");
    const eng::Object* source = _containerTemplate.source();
    if (!source) check.error("_containerTemplate is not set");
    else if (!source->getComponent<AbilityCardContainer>())
        check.error("_containerTemplate has no AbilityCardContainer on its root");

    const AbilitiesDataBundle* bundle = _dataBundle.get();
    if (!bundle) {
        check.error("_dataBundle is not set: no ability can be offered");
        return;
    }
    int abilities = 0;
    for (int i = 0; i < bundle->AbilityCount(); ++i) {
        if ((*bundle)[i]) ++abilities;
        else check.error("_dataBundle \"" + bundle->assetPath() + "\": _abilitiesData/" + std::to_string(i) + " is empty");
    }
    const WavesGenerator* generator = _wavesGenerator.get();
    // Without a generator there is no wave count to compare with, and that is not reported as an
    // error.
    if (!generator) return;
    const int waves = ActiveWaveCount(*generator);
    // With 8 abilities and 10 waves, eight picks empty the pool and the ninth offer would end at
    // once with null. Equal counts are enough.
    if (abilities < waves)
        check.error("_dataBundle \"" + bundle->assetPath() + "\" offers " + std::to_string(abilities) +
                    " abilities but the level has " + std::to_string(waves) + " waves (EnemiesWave under \"" +
                    generator->object().path() + "\"): each wave opens an offer and takes one ability away");
}

}  // namespace bw
