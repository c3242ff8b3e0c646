#pragma once
// The stat-upgrade screen: one card per hero stat, opened by the keyboard trigger's StatsUp. While
// it is open the game stands still (time scale 0) and the movement controls are hidden; the cards
// still answer, since the UI does not run on game time. A tap on a card upgrades that stat by its
// step, closes the screen and lets the game run at normal speed again, whatever speed it had
// before (a slow motion under way is over). The movement controls come back only if they were
// shown when it opened: opened over an end panel, it leaves them hidden.
//
// The cards are made once, at creation, as children of the chooser, side by side _cardSpacing
// pixels apart round its middle, and filled afresh at every opening.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"
#include "engine/ui/ui_call.h"
#include "game/camera/time_scale_switch.h"
#include "game/player/stats.h"

namespace eng {
class Canvas;
}

namespace bw {

class ExpirienceHolder;
class Player;
class StatCard;

class StatChooser : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_movementUI", &StatChooser::_movementUI);
        f.field("_expirienceHolder", &StatChooser::_expirienceHolder);
        f.field("_player", &StatChooser::_player);
        f.field("_statCardTemplate", &StatChooser::_statCardTemplate);
        f.field("_cardSpacing", &StatChooser::_cardSpacing, eng::atLeast(0));  // pixels between card centres
        f.field("PickStarted", &StatChooser::PickStarted);
        f.field("PickEnded", &StatChooser::PickEnded);
    }

    // Makes the cards, hidden. A template without a StatCard on its root is an error here.
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    bool IsOpen() const { return _isOpen; }
    const std::vector<eng::Ref<StatCard>>& Cards() const { return _cards; }

    std::vector<eng::UiCall> PickStarted;
    std::vector<eng::UiCall> PickEnded;

private:
    void OnStatsUp();
    void OnPicked(Stats label);
    void SetCardsShown(bool shown);

    eng::Ref<eng::Canvas> _movementUI;
    eng::Ref<ExpirienceHolder> _expirienceHolder;
    eng::Ref<Player> _player;
    eng::TemplateRef _statCardTemplate;
    float _cardSpacing = 280.f;
    int _cardCount = 0;
    std::vector<eng::Ref<StatCard>> _cards;
    TimeScaleSwitch _timeScale;  // the physics step follows the time scale
    bool _isOpen = false;
    bool _isMovementShownBefore = true;  // the movement controls were shown when it opened
};

}  // namespace bw
