#pragma once
// Ties a toggle or a slider of the settings screen to one game setting by its key: it shows the
// stored value whenever it is shown, and every change the player makes is stored and applied at
// once. A flag needs a Toggle on the same object, a range a Slider (its range becomes the
// setting's limits). `_valueLabel`, when set, shows a range as a percentage.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Text;
}

namespace bw {

struct Setting;

class SettingControl : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_setting", &SettingControl::_setting);
        f.field("_valueLabel", &SettingControl::_valueLabel);
        f.check(&SettingControl::CheckContent);
    }

    void CheckContent(eng::ContentCheck& check) const;

    void onEnable() override;
    void onDisable() override;

private:
    const Setting& Known() const;
    void OnToggled(bool on);
    void OnSlid(float value);
    void ShowValue(float value);

    std::string _setting;  // the key, e.g. "CameraShake"
    eng::Ref<eng::Text> _valueLabel;
};

}  // namespace bw
