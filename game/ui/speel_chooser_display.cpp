#include "game/ui/speel_chooser_display.h"

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_kinds.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/ui_image.h"
#include "game/core/required.h"
#include "game/player/player_input.h"

namespace bw {

BW_REGISTER_COMPONENT(SpeelChooserDisplay);

namespace {

// Shown: every object from the card up to the container is active itself and stays. The
// container itself may still be hidden, as the panel is while the cards are made.
bool IsShownCard(const eng::Object& card, const eng::Object& container) {
    for (const eng::Object* o = &card; o && o != &container; o = o->parent())
        if (!o->activeSelf() || o->isDestroying()) return false;
    return true;
}

}  // namespace

void SpeelChooserDisplay::onCreate() {
    if (SpellThrower* thrower = _spellThrower.get()) _playerInput = thrower->object().getComponent<PlayerInput>();
    Required(*this, _displayConteiner, "_displayConteiner").setActive(false);
    Required(*this, _backGround, "_backGround").colour.a = 0.f;
}

void SpeelChooserDisplay::onEnable() {
    eng::ScrollSnap& scrollSnap = Required(*this, _scrollSnap, "_scrollSnap");
    eng::Button& closedButton = Required(*this, _closedButton, "_closedButton");
    scrollSnap.onDragEnded.add(this, &SpeelChooserDisplay::OnDragEnded);
    scrollSnap.onPanelCentred.add(this, &SpeelChooserDisplay::OnPanelCentered);
    closedButton.onClick.add(this, &SpeelChooserDisplay::OnClosedButtonClick);
    if (SpellThrower* thrower = _spellThrower.get()) thrower->ThrowBegined.add(this, &SpeelChooserDisplay::OnThrowBegined);
}

void SpeelChooserDisplay::onDisable() {
    if (SpellThrower* thrower = _spellThrower.get()) thrower->ThrowBegined.remove(this, &SpeelChooserDisplay::OnThrowBegined);
    if (eng::ScrollSnap* scrollSnap = _scrollSnap.get()) {
        scrollSnap->onDragEnded.remove(this, &SpeelChooserDisplay::OnDragEnded);
        scrollSnap->onPanelCentred.remove(this, &SpeelChooserDisplay::OnPanelCentered);
    }
    if (eng::Button* closedButton = _closedButton.get())
        closedButton->onClick.remove(this, &SpeelChooserDisplay::OnClosedButtonClick);
}

void SpeelChooserDisplay::onDestroy() {
    if (!_isSlowed) return;
    _isSlowed = false;
    if (SlowMo* slowMo = _slowMo.get()) slowMo->Deactivate();
}

void SpeelChooserDisplay::OnThrowBegined(std::vector<const bw::SpellData*> spellDatas) {
    if (_isAutoThrow) {
        SpellThrower* thrower = _spellThrower.get();
        if (thrower && !spellDatas.empty()) thrower->SetSpellDataForThrow(spellDatas.front());
        return;
    }
    _spellDatas = std::move(spellDatas);
    CreateSpellsViews(_spellDatas);
    OpenDisplay();
}

void SpeelChooserDisplay::CreateSpellsViews(const std::vector<const bw::SpellData*>& spellDatas) {
    _spellViews.clear();
    eng::ScrollSnap& scrollSnap = Required(*this, _scrollSnap, "_scrollSnap");
    eng::Object& container = Required(*this, _spellViewsConteiner, "_spellViewsConteiner");
    const eng::Object* card = _spellViewTemplete.source();
    if (!card)
        throw eng::NullReferenceError("null reference: SpeelChooserDisplay on \"" + object().path() +
                                      "\": _spellViewTemplete is not set");
    // Under the hidden panel the view may not be created yet; it must take the children it
    // already has before cards are added, or it would count the new cards twice.
    scrollSnap.ensureCreated();
    for (size_t i = 0; i < spellDatas.size(); ++i) scrollSnap.addPanelAtFront(*card);
    // The cards open as one row centred on the screen, not with the first card alone at the centre.
    scrollSnap.jumpToRowCentre();

    // Cards removed this frame are hidden at once but destroyed only at its end: skip them.
    for (SpellView* view : container.getComponentsInChildren<SpellView>(true))
        if (view->enabled() && IsShownCard(view->object(), container)) _spellViews.emplace_back(view);
    for (size_t i = 0; i < _spellViews.size() && i < spellDatas.size(); ++i) {
        SpellView& view = *_spellViews[i];
        view.Init(spellDatas[i]);
        view.Clicked.add(this, &SpeelChooserDisplay::OnSpeelViewClicked);
    }
    _isDragEnded = false;
}

void SpeelChooserDisplay::RemoveSpellsViews() {
    eng::ScrollSnap* scrollSnap = _scrollSnap.get();
    for (const eng::Ref<SpellView>& ref : _spellViews) {
        if (SpellView* view = ref.get()) view->Clicked.remove(this, &SpeelChooserDisplay::OnSpeelViewClicked);
        if (scrollSnap) scrollSnap->removePanelAt(0);
    }
    _spellViews.clear();
}

void SpeelChooserDisplay::OpenDisplay() {
    // A throw asked for while the last close is still fading: that close ends now, so it cannot
    // hide the new panel and drop the slow motion under it (the throw would never be chosen).
    if (_closing.isRunning()) {
        _closing.stop();
        FinishClose();
    }
    Opened.raise();
    Required(*this, _displayConteiner, "_displayConteiner").setActive(true);
    FadeBackGround(1.f);
    startSequence(WaiteActivateSlowMo());
}

void SpeelChooserDisplay::BeginCloseDisplay() {
    _closing = startSequence(WaitFadeComplite(kFadeDuration));
    FadeBackGround(0.f);
}

void SpeelChooserDisplay::FadeBackGround(float alpha) {
    eng::UiImage& image = Required(*this, _backGround, "_backGround");
    eng::Ref<eng::UiImage> backGround(&image);
    // A fade still running is overtaken: the later one writes last every frame and ends last.
    eng::tween::fadeColour(
                world(), [backGround] { return backGround->colour; },
                [backGround](glm::vec4 colour) { backGround->colour = colour; }, alpha, kFadeDuration)
                .setRealTime()
                .setTarget(&image);
}

eng::Sequence SpeelChooserDisplay::WaiteActivateSlowMo() {
    co_await eng::wait::realSeconds(kSlowMoDelay);
    Required(*this, _slowMo, "_slowMo").Activate();
    _isSlowed = true;
}

eng::Sequence SpeelChooserDisplay::WaitFadeComplite(float duration) {
    co_await eng::wait::realSeconds(duration);
    FinishClose();
}

void SpeelChooserDisplay::FinishClose() {
    _isDragEnded = false;
    Required(*this, _slowMo, "_slowMo").Deactivate();
    _isSlowed = false;
    Required(*this, _displayConteiner, "_displayConteiner").setActive(false);
    Closed.raise();
}

void SpeelChooserDisplay::OnSpeelViewClicked(const bw::SpellData* spellData) {
    RemoveSpellsViews();
    if (SpellThrower* thrower = _spellThrower.get()) thrower->SetSpellDataForThrow(spellData);
    BeginCloseDisplay();
}

void SpeelChooserDisplay::OnDragEnded() { _isDragEnded = true; }

void SpeelChooserDisplay::OnPanelCentered(int) {
    // A panel centred by the view's own layout, with no drag before it, chooses nothing.
    if (!_isDragEnded) return;
    eng::ScrollSnap& scrollSnap = Required(*this, _scrollSnap, "_scrollSnap");
    const std::vector<eng::Object*> panels = scrollSnap.panels();
    const int centred = scrollSnap.centredIndex();
    if (centred < 0 || centred >= static_cast<int>(panels.size())) return;
    const SpellView* card = panels[static_cast<size_t>(centred)]->getComponent<SpellView>();
    if (!card) return;
    const bw::SpellData* spellData = card->SpellData();
    if (SpellThrower* thrower = _spellThrower.get()) thrower->SetSpellDataForThrow(spellData);
    RemoveSpellsViews();
    BeginCloseDisplay();
}

void SpeelChooserDisplay::OnClosedButtonClick() {
    // A second tap while the panel fades out would cancel the throw twice.
    if (_closing.isRunning()) return;
    RemoveSpellsViews();
    BeginCloseDisplay();
    if (SpellThrower* thrower = _spellThrower.get()) thrower->CancelThrow();
}

}  // namespace bw
