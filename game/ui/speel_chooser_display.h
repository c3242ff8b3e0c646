#pragma once
// The picker of the spell kind to throw. On the thrower's ThrowBegined it throws the first
// offered kind at once (auto-throw, the default), or opens a panel with one card per offered
// kind in a snapping scroll view and slows the game while it is open. A tap on a card, or a
// swipe that snaps a card to the centre, hands that kind to the thrower; the close button
// cancels the throw.
//
// Every wait and fade runs on real time, so the chooser's own slow motion does not stretch it.
// The slow motion starts 0.15 s after the panel opens even when a choice came sooner: the close
// that follows the choice switches it off again when it ends, 0.2 s after the choice.
//
// The component must not sit on or under the panel object: the panel is hidden at creation.
// The thrower may be missing or go away; the chooser then only opens and closes its panel.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"
#include "engine/sequence/sequence.h"
#include "game/spells/slow_mo.h"
#include "game/spells/spell_data.h"
#include "game/spells/spell_thrower.h"
#include "game/ui/spell_view.h"

namespace eng {
class Button;
class ScrollSnap;
class UiImage;
}  // namespace eng

namespace bw {

class PlayerInput;

class SpeelChooserDisplay : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_spellViewTemplete", &SpeelChooserDisplay::_spellViewTemplete);
        f.field("_spellThrower", &SpeelChooserDisplay::_spellThrower);
        f.field("_scrollSnap", &SpeelChooserDisplay::_scrollSnap);
        f.field("_closedButton", &SpeelChooserDisplay::_closedButton);
        f.field("_backGround", &SpeelChooserDisplay::_backGround);
        f.field("_slowMo", &SpeelChooserDisplay::_slowMo);
        f.field("_displayConteiner", &SpeelChooserDisplay::_displayConteiner);
        f.field("_spellViewsConteiner", &SpeelChooserDisplay::_spellViewsConteiner);
        f.field("_isAutoThrow", &SpeelChooserDisplay::_isAutoThrow);
        f.operation("SetAutoThrow", &SpeelChooserDisplay::SetAutoThrow);
    }

    static constexpr float kFadeDuration = 0.2f;   // real seconds, the backdrop each way
    static constexpr float kSlowMoDelay = 0.15f;   // real seconds after opening

    // Hides the panel and makes the backdrop transparent, keeping its colour.
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    // Gone while the game is slowed (its closing cut short): the game gets its speed back.
    void onDestroy() override;

    // Bound to the auto-throw toggle; the argument is whether it is on.
    void SetAutoThrow(bool isOn) { _isAutoThrow = isOn; }
    bool IsAutoThrow() const { return _isAutoThrow; }

    eng::Event<> Opened;  // the panel opens
    eng::Event<> Closed;  // the panel has finished closing

private:
    void OnThrowBegined(std::vector<const bw::SpellData*> spellDatas);
    void OnSpeelViewClicked(const bw::SpellData* spellData);
    void OnPanelCentered(int index);
    void OnDragEnded();
    void OnClosedButtonClick();

    void CreateSpellsViews(const std::vector<const bw::SpellData*>& spellDatas);
    void RemoveSpellsViews();
    void OpenDisplay();
    void BeginCloseDisplay();
    void FadeBackGround(float alpha);
    eng::Sequence WaiteActivateSlowMo();
    eng::Sequence WaitFadeComplite(float duration);
    void FinishClose();

    eng::TemplateRef _spellViewTemplete;  // a SpellView card
    eng::Ref<SpellThrower> _spellThrower;
    eng::Ref<eng::ScrollSnap> _scrollSnap;
    eng::Ref<eng::Button> _closedButton;
    eng::Ref<eng::UiImage> _backGround;
    eng::Ref<SlowMo> _slowMo;
    eng::Ref<eng::Object> _displayConteiner;
    eng::Ref<eng::Object> _spellViewsConteiner;  // the scroll view's content, parent of the cards
    bool _isDragEnded = false;  // a drag of the scroll view ended since the cards were made
    bool _isAutoThrow = true;
    std::vector<const bw::SpellData*> _spellDatas;
    std::vector<eng::Ref<SpellView>> _spellViews;
    eng::Ref<PlayerInput> _playerInput;  // kept for the scenes; nothing reads it
    bool _isSlowed = false;  // between SlowMo.Activate and Deactivate
    eng::SequenceHandle _closing;
};

}  // namespace bw
