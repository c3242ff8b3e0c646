#pragma once
// The floating damage number above a hit character.
//
// The template is a world-space canvas whose label (`_text`) is turned to the main camera after
// every frame. A number lives kLifetime seconds of game time and then destroys itself, wherever
// it has been re-parented meanwhile; during that time its label rises kRise metres and fades
// out over the last kFadeTime seconds. The rise moves the label inside the canvas, so the
// number's own placement (offset, jitter, SetPosition) is never disturbed.
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Text;
class Camera;
}  // namespace eng

namespace bw {

class PopUpText : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_text", &PopUpText::_text);
        f.field("_offset", &PopUpText::_offset);
        f.field("_randomizeIntensity", &PopUpText::_randomizeIntensity);
    }

    static constexpr float kLifetime = 1.5f;  // seconds of game time
    static constexpr float kRise = 0.6f;      // metres
    static constexpr float kFadeTime = 0.5f;  // seconds, at the end of the lifetime

    // Finds the main camera, schedules the number's end and starts its rise and fade.
    void onCreate() override;
    // Turns the label to look along the camera's forward, with the camera's up.
    void onLateUpdate() override;

    // Moves the number by _offset (local), jitters its local x within +-_randomizeIntensity.x,
    // then colours and fills the label.
    void SetText(glm::vec4 colour, const std::string& text);
    // World position = position + _offset.
    void SetPosition(glm::vec3 position);

private:
    void StartRiseAndFade();

    eng::Ref<eng::Text> _text;
    glm::vec3 _offset{0.f, 2.3f, 0.f};
    glm::vec3 _randomizeIntensity{0.6f, 0.f, 0.f};
    eng::Ref<eng::Camera> _camera;
};

}  // namespace bw
