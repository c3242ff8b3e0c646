/*
 * Runs the stat-upgrade screen from opening to choice. onCreate builds hidden cards, onEnable
 * subscribes to them and to StatsUp, OnStatsUp fills and shows them with time stopped, and
 * OnPicked applies the choice and restores time. _isOpen links the last two: it lets one pick
 * through per opening and protects the remembered state of the movement controls.
 */
#include "game/abilities/stat_chooser.h"

#include <iterator>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/abilities/stat_card.h"
#include "game/core/required.h"
#include "game/player/expirience_holder.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(StatChooser);

void StatChooser::onCreate() {
    // The switch captures the time settings before this screen first changes the scale.
    _timeScale.Capture(time());
    const eng::Object* source = _statCardTemplate.source();
    if (!source)
        throw eng::NullReferenceError("null reference: StatChooser on \"" + object().path() +
                                      "\": _statCardTemplate is not set");
    _cardCount = static_cast<int>(std::size(kAllStats));
    for (int i = 0; i < _cardCount; ++i) {
        eng::Object* copy = scene().instantiate(*source, &object());
        copy->setActive(false);
        auto* card = copy->getComponent<StatCard>();
        if (!card) {
            // The copy is already a child of the chooser, so it is destroyed before the throw
            // rather than left behind.
            copy->destroy();
            throw eng::NullReferenceError("null reference: StatChooser on \"" + object().path() +
                                          "\": _statCardTemplate has no StatCard on its root");
        }
        if (auto* rect = copy->getComponent<eng::RectTransform>()) {
            // Centres the row on 0: five cards at a spacing of 280 would get -560, -280, 0, 280
            // and 560. The template's own y is kept.
            const float offset = (static_cast<float>(i) - static_cast<float>(_cardCount - 1) / 2.f) * _cardSpacing;
            rect->setAnchoredPosition({offset, rect->anchoredPosition().y});
        }
        _cards.emplace_back(card);
    }
}

void StatChooser::onEnable() {
    // Needs the cards from onCreate; a card that has since been destroyed is skipped.
    for (const auto& ref : _cards)
        if (StatCard* card = ref.get()) card->Picked.add(this, &StatChooser::OnPicked);
    Required(*this, _expirienceHolder, "_expirienceHolder").StatsUp.add(this, &StatChooser::OnStatsUp);
}

void StatChooser::onDisable() {
    for (const auto& ref : _cards)
        if (StatCard* card = ref.get()) card->Picked.remove(this, &StatChooser::OnPicked);
    if (ExpirienceHolder* holder = _expirienceHolder.get()) holder->StatsUp.remove(this, &StatChooser::OnStatsUp);
}

void StatChooser::OnStatsUp() {
    // Without cards (their template was missing, reported at creation) nothing could close it.
    if (_cards.empty()) return;
    eng::invokeUiCalls(PickStarted, *this);
    _timeScale.Activate(time(), 0.f);
    Player& player = Required(*this, _player, "_player");
    size_t i = 0;
    for (Stats label : kAllStats) {
        // Cards match kAllStats by position, so i advances even when a card is gone or the hero
        // lacks the stat; otherwise later stats would land on the wrong cards.
        if (i >= _cards.size()) break;
        if (StatCard* card = _cards[i].get())
            if (const Stat* stat = player.GetStatByLabel(label)) card->Init(label, *stat);
        ++i;
    }
    if (eng::Canvas* movement = _movementUI.get()) {
        // Opened again while open, the controls are hidden by this screen itself.
        if (!_isOpen) _isMovementShownBefore = movement->object().activeSelf();
        movement->object().setActive(false);
    }
    // Shown only after every available stat has been written, so the cards do not appear with the
    // values of the last opening.
    SetCardsShown(true);
    _isOpen = true;
}

void StatChooser::OnPicked(Stats label) {
    if (!_isOpen) return;  // a card tapped twice in one frame upgrades once
    // Cleared before anything else happens, so a second pick finds the screen closed.
    _isOpen = false;
    SetCardsShown(false);
    // Controls the flow had hidden (the end panels, the ability cards) stay hidden.
    if (eng::Canvas* movement = _movementUI.get(); movement && _isMovementShownBefore) movement->object().setActive(true);
    Required(*this, _player, "_player").UpgradeStat(label);
    _timeScale.Activate(time(), 1.f);
    // Runs last, so these calls find the stat upgraded, the cards hidden and the time scale set to
    // 1.
    eng::invokeUiCalls(PickEnded, *this);
}

void StatChooser::SetCardsShown(bool shown) {
    for (const auto& ref : _cards)
        if (StatCard* card = ref.get()) card->object().setActive(shown);
}

}  // namespace bw
