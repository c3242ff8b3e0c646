#pragma once
// Applies the player's joystick settings to the HUD joystick on the same object: fixed where the
// HUD lays it out or floating to where the thumb lands, and the size of its ring. At the start
// and after every change of the settings.
#include "engine/core/component.h"
#include "engine/reflect/fields.h"

namespace bw {

struct Setting;

class JoystickSettings : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.check(&JoystickSettings::CheckContent);
    }

    void CheckContent(eng::ContentCheck& check) const;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

private:
    void Apply(const Setting* changed);
};

}  // namespace bw
