#pragma once
// The boss's health on the HUD: while a boss (an enemy marked Boss) is out in the scene and alive,
// its name and a bar that follows its health show at the top of the screen; a fallen or gone boss
// takes them away. The bosses are kept as they join the scene and looked over a few times a
// second, so a boss let out by its group shows without the waves telling anyone.
#include "engine/core/component.h"
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_watch.h"
#include "engine/reflect/fields.h"

namespace eng {
class Text;
}

namespace bw {

class Boss;
class Enemy;
class HealthBar;

class BossHealthDisplay : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_panel", &BossHealthDisplay::_panel);
        f.field("_bar", &BossHealthDisplay::_bar);
        f.field("_title", &BossHealthDisplay::_title);
    }

    static constexpr float kLookEvery = 0.25f;  // seconds of real time

    void onStart() override;
    void onUpdate() override;

    // The boss shown now, or nullptr.
    Enemy* Shown() const { return _shown.get(); }

private:
    Enemy* FindBoss();
    void Show(Enemy* boss);

    eng::Ref<eng::Object> _panel;  // hidden while no boss is out
    eng::Ref<HealthBar> _bar;
    eng::Ref<eng::Text> _title;
    eng::Ref<Enemy> _shown;
    float _untilLook = 0.f;
    eng::JoinedComponents<Boss> _bosses;
};

}  // namespace bw
