/*
 * Flips a toggle and keeps its group to one toggle on. Changes asked of a toggle go through set(),
 * which applies the group's rule, updates the graphic, switches the others off and then notifies.
 * A toggle is listed in its group only while enabled, joining in onEnable and leaving in
 * onDisable.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace eng {

void Toggle::onCreate() { showGraphic(); }

void Toggle::onEnable() {
    Selectable::onEnable();
    if (ToggleGroup* g = group_.get()) g->add(this);
}

void Toggle::onDisable() {
    Selectable::onDisable();
    if (ToggleGroup* g = group_.get()) g->remove(this);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (ToggleGroup* old = group_.get()) old->remove(this);
    group_ = group;
    // A toggle that is not active joins later, from onEnable.
    if (group && isActiveAndEnabled()) group->add(this);
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::pointerClick(const PointerEvent&) { submit(); }

void Toggle::submit() {
    if (isInteractive()) setIsOn(!isOn_);
}

void Toggle::set(bool on, bool notify) {
    ToggleGroup* g = group_.get();
    const bool grouped = g && isActiveAndEnabled();
    // The last toggle on in a group that must keep one on stays on.
    if (!on && isOn_ && grouped && !g->allowSwitchOff) {
        bool othersOn = false;
        for (Toggle* t : g->activeToggles()) othersOn |= (t != this);
        if (!othersOn) return;
    }
    if (on == isOn_) return;
    isOn_ = on;
    showGraphic();
    // The others go off first, so their "false" events come before this toggle's "true". A silent
    // change silences theirs too.
    if (on && grouped) g->turnOthersOff(this, notify);
    if (!notify) return;
    invokeUiCalls(onValueChangedCalls, *this, on ? "true" : "false");
    onValueChanged.raise(on);
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn_) g->setEnabled(isOn_);
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> on;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::setAllTogglesOff() {
    const bool keep = allowSwitchOff;
    // Lifted for the loop, as set() would otherwise refuse to switch off the last toggle.
    allowSwitchOff = true;
    for (Toggle* t : activeToggles()) t->setIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::onStart() {
    prune();
    // After pruning, front() is a live toggle, the earliest to join of those left.
    if (!allowSwitchOff && !anyTogglesOn() && !toggles_.empty()) toggles_.front()->setIsOn(true);
}

void ToggleGroup::add(Toggle* t) {
    // The newcomer is not in the list yet, so anyTogglesOn() speaks only of the others, and set()
    // lets it go off because another is on.
    prune();
    for (auto& r : toggles_)
        if (r.get() == t) return;
    // A second toggle that arrives on gives way to the one already on.
    if (t->isOn() && anyTogglesOn()) t->set(false, false);
    toggles_.push_back(t);
}

void ToggleGroup::remove(Toggle* t) {
    // Nothing is switched on in place of a toggle that leaves, so the group may be left with none
    // on.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::turnOthersOff(Toggle* keep, bool notify) {
    for (Toggle* t : activeToggles())
        if (t != keep) {
            t->isOn_ = false;
            t->showGraphic();
            if (notify) {
                invokeUiCalls(t->onValueChangedCalls, *t, "false");
                t->onValueChanged.raise(false);
            }
        }
}

void ToggleGroup::prune() {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
}

BW_REGISTER_COMPONENT(Toggle);
BW_REGISTER_COMPONENT(ToggleGroup);

}  // namespace eng
