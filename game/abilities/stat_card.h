#pragma once
// One card of the stat-upgrade screen: the stat's picture, its name, the word "points", its value
// now and after one upgrade (the new value in green), and its level. A tap on the card's button
// reports the stat.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "game/player/stats.h"

namespace eng {
class Button;
class Text;
class UiImage;
}  // namespace eng

namespace bw {

class StatCard : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_icon", &StatCard::_icon);
        f.field("_labelText", &StatCard::_labelText);
        f.field("_parameterText", &StatCard::_parameterText);
        f.field("_pointsText", &StatCard::_pointsText);
        f.field("_levelText", &StatCard::_levelText);
    }

    // Finds the button on this object.
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Shows the stat. A picture that cannot be read is logged and the icon keeps what it showed.
    void Init(Stats label, const Stat& stat);

    Stats Label() const { return _label; }
    eng::Button* Button() const;

    // "100-><color=#00FF00FF>110</color>": the value, then the value after one upgrade in green.
    static std::string PointsText(float value, float valuePerLevel);
    // "Lvl 2".
    static std::string LevelText(int level);

    eng::Event<Stats> Picked;

private:
    void OnButtonClick();

    eng::Ref<eng::UiImage> _icon;
    eng::Ref<eng::Text> _labelText;
    eng::Ref<eng::Text> _parameterText;
    eng::Ref<eng::Text> _pointsText;
    eng::Ref<eng::Text> _levelText;
    eng::Ref<eng::Button> _button;
    Stats _label = Stats::Health;
};

}  // namespace bw
