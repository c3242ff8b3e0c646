#pragma once
// A bar above a character that follows its health smoothly: on each health change the fill
// moves toward the new fraction at _fillSpeed per second, starting from wherever it is, and
// after every frame the bar turns to look along the camera's backward direction with the
// camera's up. A bar on a screen canvas (the hero's stats HUD) stays flat on the screen.
//
// The character is the first IHealthable on the bar's object or its parents, unless the scene
// sets one (a HUD bar is no child of its hero).
//
// With _onlyWhenHurt a bar over a character shows only while he is hurt and alive: a crowd at
// full health carries no bars, and a fallen one none over his body. A hidden bar is not turned
// (it is turned again in the late update of the frame it shows, before anything draws it).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "game/player/interfaces.h"

namespace eng {
class Camera;
class Canvas;
class ContentCheck;
class UiImage;
}  // namespace eng

namespace bw {

class HealthBar : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_fillSpeed", &HealthBar::_fillSpeed, eng::atLeast(0));
        f.field("_healthBarFilling", &HealthBar::_healthBarFilling);
        f.field("_healthable", &HealthBar::_healthable);
        f.field("_onlyWhenHurt", &HealthBar::_onlyWhenHurt);
        f.check(&HealthBar::CheckContent);
    }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

    void CheckContent(eng::ContentCheck& check) const;

    // Follows another character from now on (a HUD bar handed the boss that just came out), from
    // where the fill is; nullptr lets go.
    void Follow(IHealthable* healthable);

private:
    void OnHealthChanged(float fraction);
    void ShowFor(float fraction);
    eng::Sequence ChangeFilling(float fraction);

    float _fillSpeed = 1.f;  // fill fraction per second
    eng::Ref<eng::UiImage> _healthBarFilling;
    eng::Ref<IHealthable> _healthable;
    eng::Ref<eng::Camera> _camera;
    eng::Ref<eng::Canvas> _canvas;  // its own, switched by ShowFor
    eng::SequenceHandle _healthChanged;
    bool _onlyWhenHurt = false;
};

}  // namespace bw
