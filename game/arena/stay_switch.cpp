/*
 * Polls the trigger every frame and passes each change of its answer on to the listed objects. The
 * switch keeps only the last state it applied, so the trigger stays the one source of truth.
 */
#include "game/arena/stay_switch.h"

#include <algorithm>

#include "engine/reflect/type_info.h"
#include "engine/core/object.h"
#include "game/arena/stay_trigger.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(StaySwitch);

void StaySwitch::onStart() {
    Required(*this, _trigger, "_trigger");
    Apply(false);
}

void StaySwitch::onUpdate() {
    const bool stayed = Required(*this, _trigger, "_trigger").IsStayed();
    // Acts on a change only, so setActive is not called again each frame while the hero stays.
    if (stayed != _isOn) Apply(stayed);
}

void StaySwitch::Apply(bool on) {
    _isOn = on;
    for (const eng::Ref<eng::Object>& ref : _switched)
        if (eng::Object* o = ref.get()) o->setActive(on);
}

void StaySwitch::CheckContent(eng::ContentCheck& check) const {
    if (!_trigger) check.error("stay switch has no presence volume (_trigger): nothing would ever switch on");
    // A list that holds only unset references counts as empty too.
    if (std::none_of(_switched.begin(), _switched.end(), [](const eng::Ref<eng::Object>& o) { return bool(o); }))
        check.error("stay switch switches nothing (_switched is empty)");
}

}  // namespace bw
