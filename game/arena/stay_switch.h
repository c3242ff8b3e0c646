#pragma once
// Switches objects on while the hero stands in a presence volume and off again when he leaves:
// a plate that powers the hero's turret only while he holds it, with a glow that shows it is held.
// Everything it switches starts off.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class ContentCheck;
class Object;
}  // namespace eng

namespace bw {

class StayTrigger;

class StaySwitch : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_trigger", &StaySwitch::_trigger);
        f.field("_switched", &StaySwitch::_switched);
        f.check(&StaySwitch::CheckContent);
    }

    // A missing trigger is a null-reference error.
    void onStart() override;
    void onUpdate() override;

    bool IsOn() const { return _isOn; }

    void CheckContent(eng::ContentCheck& check) const;

private:
    void Apply(bool on);

    eng::Ref<StayTrigger> _trigger;
    std::vector<eng::Ref<eng::Object>> _switched;
    bool _isOn = false;
};

}  // namespace bw
