#pragma once
// The floating damage number above a hit character.
//
// The template is a world-space canvas whose label (`_text`) is turned to the main camera after
// every frame. A number lives kLifetime seconds of game time and then destroys itself, wherever
// it has been re-parented meanwhile; during that time its label rises kRise metres and fades
// out over the last kFadeTime seconds. The rise moves the label inside the canvas, so the
// number's own placement (offset, jitter, SetPosition) is never disturbed.
//
// Numbers that land together on one character spread instead of merging into one unreadable
// figure: each number set within kStackWindow seconds of others under the same parent sits
// kStackStep higher than the one before (up to kMaxStack, then from the bottom again) and on the
// other side. A critical hit's number is bigger and in a colour of its own.
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Text;
class Camera;
class Object;
}  // namespace eng

namespace bw {

class PopUpText : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_text", &PopUpText::_text);
        f.field("_offset", &PopUpText::_offset);
        f.field("_randomizeIntensity", &PopUpText::_randomizeIntensity);
        f.field("_criticalColour", &PopUpText::_criticalColour);
        f.field("_criticalScale", &PopUpText::_criticalScale, eng::atLeast(0));
    }

    static constexpr float kLifetime = 1.5f;  // seconds of game time
    static constexpr float kRise = 0.6f;      // metres
    static constexpr float kFadeTime = 0.5f;  // seconds, at the end of the lifetime
    static constexpr float kStackWindow = 0.45f;  // seconds of game time
    static constexpr float kStackStep = 0.45f;    // in the parent's space, as _offset
    static constexpr int kMaxStack = 4;

    // Finds the main camera, schedules the number's end and starts its rise and fade.
    void onCreate() override;
    // Turns the label to look along the camera's forward, with the camera's up.
    void onLateUpdate() override;

    // Moves the number by _offset (local), jitters its local x within +-_randomizeIntensity.x,
    // then colours and fills the label.
    void SetText(glm::vec4 colour, const std::string& text);
    // World position = position + _offset.
    void SetPosition(glm::vec3 position);
    // After SetText: the number of a critical hit, bigger and in its own colour.
    void ShowAsCritical();
    bool IsCritical() const { return _isCritical; }

private:
    void StartRiseAndFade();
    // Numbers under the same parent set within kStackWindow before this one.
    int RecentNeighbours() const;

    eng::Ref<eng::Text> _text;
    glm::vec3 _offset{0.f, 2.3f, 0.f};
    glm::vec3 _randomizeIntensity{0.6f, 0.f, 0.f};
    glm::vec4 _criticalColour{0.55f, 0.95f, 1.f, 1.f};
    float _criticalScale = 1.5f;
    eng::Ref<eng::Camera> _camera;
    double _setAt = -1.0;  // game time of SetText; -1 before
    bool _isCritical = false;
};

// A copy of the number template `source` at `position` under `owner` (it goes where he goes),
// coloured and filled in; nullptr when the template has no PopUpText. A number that fails to set
// itself up is logged, never thrown: it must not cost the hit that made it.
PopUpText* ShowPopUpText(eng::Object& owner, const eng::Object& source, glm::vec3 position, glm::vec4 colour,
                         const std::string& text);

}  // namespace bw
