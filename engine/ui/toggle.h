#pragma once
// Toggle: a click flips it. In a toggle group one toggle is on at a time: turning one on turns
// the others off, and (unless the group allows switching off) clicking the one that is on does
// nothing. Changes raise onValueChanged and run the scene's calls with "true" or "false".
#include <vector>

#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable {
public:
    template <class F>
    static void declareFields(F& f) {
        Selectable::declareFields(f);
        f.field("isOn", &Toggle::isOn_);
        f.field("group", &Toggle::group_);
        f.field("graphic", &Toggle::graphic);
        f.field("onValueChangedCalls", &Toggle::onValueChangedCalls);
    }

    Event<bool> onValueChanged;
    std::vector<UiCall> onValueChangedCalls;
    Ref<Graphic> graphic;  // the check mark: enabled while on

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void pointerClick(const PointerEvent&) override;
    void submit() override;
    void layoutParts() override { showGraphic(); }

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    }

    bool allowSwitchOff = false;

    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;  // the ones that are on
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }
    void setAllTogglesOff();

    void onStart() override;

private:
    friend class Toggle;
    void add(Toggle* t);
    void remove(Toggle* t);
    void turnOthersOff(Toggle* keep, bool notify);
    void prune();

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
