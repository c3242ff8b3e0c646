#pragma once
// Makes every hit on the hero unmistakable: a red flash at the screen's edges, the health the hit
// took as a number over him in a colour of its own, and a slow red pulse at the edges while his
// health is low (a steady glow for a player who switched flashes off).
//
// The flash and the pulse run on real time, so a hit's slow motion does not stretch them. A
// player who does not want flashes sets the settings key "ScreenFlashes" to 0 (read on each hit,
// so the settings screen's change counts at once).
//
// A hit is a drop of his current health: a raise of his maximum health (an ability) lowers the
// fraction the bar shows but is no hit.
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"

namespace eng {
class ContentCheck;
class UiImage;
}  // namespace eng

namespace bw {

class Player;

class HurtFeedback : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_player", &HurtFeedback::_player);
        f.field("_edge", &HurtFeedback::_edge);
        f.field("_damageNumberTemplate", &HurtFeedback::_damageNumberTemplate);
        f.field("_numberColour", &HurtFeedback::_numberColour);
        f.field("_flashAlpha", &HurtFeedback::_flashAlpha, eng::between(0, 1));
        f.field("_flashDuration", &HurtFeedback::_flashDuration, eng::atLeast(0));
        f.field("_lowHealthFraction", &HurtFeedback::_lowHealthFraction, eng::between(0, 1));
        f.field("_lowHealthAlpha", &HurtFeedback::_lowHealthAlpha, eng::between(0, 1));
        f.check(&HurtFeedback::CheckContent);
    }

    static constexpr const char* kFlashesKey = "ScreenFlashes";
    static constexpr float kPulsesPerSecond = 1.2f;

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;

    void CheckContent(eng::ContentCheck& check) const;

    // The edge's alpha this frame, for tests and the bot.
    float EdgeAlpha() const;
    bool IsWarningLowHealth() const;

private:
    void OnHealthChanged(float fraction);
    void ShowNumber(float damage);
    bool FlashesOn() const;

    eng::Ref<Player> _player;
    eng::Ref<eng::UiImage> _edge;          // a full-screen image, transparent in the middle
    eng::TemplateRef _damageNumberTemplate;  // a PopUpText, as the enemies' numbers
    glm::vec4 _numberColour{1.f, 0.32f, 0.3f, 1.f};
    float _flashAlpha = 0.6f;
    float _flashDuration = 0.35f;  // real seconds
    float _lowHealthFraction = 0.3f;
    float _lowHealthAlpha = 0.35f;

    float _lastHealth = -1.f;  // before his first report: unknown
    float _fraction = 1.f;
    float _flashLeft = 0.f;  // real seconds
};

}  // namespace bw
