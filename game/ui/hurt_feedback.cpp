/*
 * Turns the player's health reports into a screen-edge glow and damage numbers. While enabled it
 * listens to HealthChanged; OnHealthChanged compares the current health with the last one seen,
 * and a drop starts the flash timer and spawns a number. onUpdate runs that timer down each frame
 * and writes EdgeAlpha, the stronger of flash and low-health glow, into the edge image.
 */
#include "game/ui/hurt_feedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/ui_image.h"
#include "game/effects/pop_up_text.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"

namespace bw {

BW_REGISTER_COMPONENT(HurtFeedback);

void HurtFeedback::onEnable() {
    if (Player* player = _player.get()) player->HealthChanged.add(this, &HurtFeedback::OnHealthChanged);
}

void HurtFeedback::onDisable() {
    if (Player* player = _player.get()) player->HealthChanged.remove(this, &HurtFeedback::OnHealthChanged);
}

void HurtFeedback::onStart() {
    if (eng::UiImage* edge = _edge.get()) edge->colour.a = 0.f;
}

bool HurtFeedback::FlashesOn() const { return world().settings().getInt(kFlashesKey, 1) != 0; }

// The first report has nothing to compare with (_lastHealth is -1) and just sets the baseline.
// After that 100 to 70 is a hit of 30, while healing or an unchanged health ends at the return.
// Health is stored no lower than 0, so a negative value cannot pass for the unknown state.
void HurtFeedback::OnHealthChanged(float fraction) {
    _fraction = fraction;
    Player* player = _player.get();
    if (!player) return;
    const float health = player->CurrentHealth();
    const float lost = _lastHealth - health;
    const bool known = _lastHealth >= 0.f;
    _lastHealth = std::max(health, 0.f);
    if (!known || !(lost > 0.f)) return;
    if (FlashesOn()) _flashLeft = _flashDuration;
    ShowNumber(lost);
}

void HurtFeedback::ShowNumber(float damage) {
    const eng::Object* source = _damageNumberTemplate.source();
    Player* player = _player.get();
    if (!source || !player) return;
    ShowPopUpText(player->object(), *source, player->transform().position(), _numberColour,
                  DamageNumberText(std::round(damage)));
}

// A fraction of 0 gives no warning, so the glow stops at death.
bool HurtFeedback::IsWarningLowHealth() const { return _fraction > 0.f && _fraction <= _lowHealthFraction; }

// With the defaults a flash half run down (0.175 of 0.35 s) gives 0.3, and the pulse swings
// between 0.14 and 0.35. Taking the larger keeps the two from adding up.
float HurtFeedback::EdgeAlpha() const {
    const float flash = _flashDuration > 0.f ? _flashAlpha * std::clamp(_flashLeft / _flashDuration, 0.f, 1.f) : 0.f;
    float warning = 0.f;
    if (IsWarningLowHealth()) {
        if (FlashesOn()) {
            const double phase = world().time().realtime() * kPulsesPerSecond;
            // Between 40% and all of its strength: it beats, and never goes dark.
            warning = _lowHealthAlpha * (0.7f + 0.3f * static_cast<float>(std::sin(phase * 6.283185307179586)));
        } else {
            warning = _lowHealthAlpha * 0.7f;
        }
    }
    return std::max(flash, warning);
}

void HurtFeedback::onUpdate() {
    _flashLeft = std::max(0.f, _flashLeft - time().unscaledDeltaTime());
    if (eng::UiImage* edge = _edge.get()) edge->colour.a = EdgeAlpha();
}

void HurtFeedback::CheckContent(eng::ContentCheck& check) const {
    if (!_player) check.error("_player is not set");
    if (!_edge) check.error("_edge is not set");
    if (const eng::Object* number = _damageNumberTemplate.source(); number && !number->getComponent<PopUpText>())
        check.error("_damageNumberTemplate has no PopUpText on its root");
}

}  // namespace bw
