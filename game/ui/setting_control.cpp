/*
 * Binds a toggle or slider to the game setting named by _setting. Enabling loads the stored value
 * into the control and then subscribes to it; from there OnToggled and OnSlid write each change to
 * GameSettings, until disabling unsubscribes. The setting's kind and the control must match,
 * otherwise nothing is subscribed.
 */
#include "game/ui/setting_control.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/game_settings.h"

namespace bw {

BW_REGISTER_COMPONENT(SettingControl);

// Throws on an unknown key, so the callers can use the result unchecked.
const Setting& SettingControl::Known() const {
    const Setting* s = findSetting(_setting);
    if (!s) throw std::runtime_error("no game setting \"" + _setting + "\"");
    return *s;
}

void SettingControl::onEnable() {
    const Setting& s = Known();
    const float value = GameSettings::of(world()).value(s);
    if (auto* toggle = getComponent<eng::Toggle>(); toggle && s.kind == Setting::Kind::Flag) {
        // Set without notifying, and before the listener is added, so showing the stored value
        // does not store it again.
        toggle->setIsOnWithoutNotify(value != 0.f);
        toggle->onValueChanged.add(this, &SettingControl::OnToggled);
    } else if (auto* slider = getComponent<eng::Slider>(); slider && s.kind == Setting::Kind::Range) {
        slider->setRange(s.min, s.max);
        slider->setStep(s.step);
        slider->setValueWithoutNotify(value);
        slider->onValueChanged.add(this, &SettingControl::OnSlid);
    }
    ShowValue(value);
}

// Tries both controls without looking up the setting, so an unknown key does not throw here.
void SettingControl::onDisable() {
    if (auto* toggle = getComponent<eng::Toggle>()) toggle->onValueChanged.remove(this, &SettingControl::OnToggled);
    if (auto* slider = getComponent<eng::Slider>()) slider->onValueChanged.remove(this, &SettingControl::OnSlid);
}

void SettingControl::OnToggled(bool on) { GameSettings::of(world()).setOn(Known(), on); }

void SettingControl::OnSlid(float value) {
    GameSettings::of(world()).set(Known(), value);
    ShowValue(value);
}

// Rounds to the nearest percent: 0.756 shows as 76%, where a plain cast would give 75%.
void SettingControl::ShowValue(float value) {
    if (eng::Text* label = _valueLabel.get())
        label->setText(std::to_string(static_cast<int>(std::lround(value * 100.f))) + "%");
}

// Uses findSetting and not Known, so a wrong key is reported instead of thrown; the return keeps
// the kind from being read through null.
void SettingControl::CheckContent(eng::ContentCheck& check) const {
    const Setting* s = findSetting(_setting);
    if (!s) {
        check.error("_setting \"" + _setting + "\" is no game setting");
        return;
    }
    if (s->kind == Setting::Kind::Flag && !getComponent<eng::Toggle>())
        check.error("the setting \"" + _setting + "\" is on or off: it needs a Toggle on the same object");
    if (s->kind == Setting::Kind::Range && !getComponent<eng::Slider>())
        check.error("the setting \"" + _setting + "\" is a range: it needs a Slider on the same object");
}

}  // namespace bw
