#pragma once
// One card of the ability offer: the ability's picture, its label's name as the title and its
// text. A tap on the card's button plays the pick: the card moves to the middle of its parent and
// grows, stays shown a moment, and then reports the ability. An ability without a picture (no
// path, or a file that cannot be read) shows the icon's own sprite at its own size, tinted with
// its label's colour.
//
// A card takes a tap only while it is pickable: the chooser makes the offered cards pickable and
// takes that away from all of them at the first tap, so an offer ends in one pick.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"
#include "engine/ui/ui_image.h"
#include "game/abilities/ability_label.h"

namespace eng {
class Button;
class RectTransform;
class Text;
}  // namespace eng

namespace bw {

class AbilityData;

class AbilityCardContainer : public eng::Component {
public:
    // The swatch a card shows for an ability without a picture.
    struct LabelColour {
        template <class F>
        static void declareFields(F& f) {
            f.field("label", &LabelColour::label);
            f.field("colour", &LabelColour::colour);
        }
        AbilityLabel label = AbilityLabel::CriticalAttack;
        glm::vec4 colour{1.f};
    };

    template <class F>
    static void declareFields(F& f) {
        f.field("_icon", &AbilityCardContainer::_icon);
        f.field("_labelText", &AbilityCardContainer::_labelText);
        f.field("_parameterText", &AbilityCardContainer::_parameterText);
        f.field("_pointsText", &AbilityCardContainer::_pointsText);
        f.field("_rect", &AbilityCardContainer::_rect);
        f.field("_animateTime", &AbilityCardContainer::_animateTime, eng::atLeast(0));        // seconds
        f.field("_delayToPresent", &AbilityCardContainer::_delayToPresent, eng::atLeast(0));  // seconds
        f.field("_labelColours", &AbilityCardContainer::_labelColours);
        f.field("_defaultColour", &AbilityCardContainer::_defaultColour);
    }

    static constexpr float kPickedScale = 1.3f;

    // Finds the button on this object.
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Shows `data`; the picture takes its own size.
    void InitCard(AbilityData* data);
    void SetPickable(bool isPickable) { _isPickable = isPickable; }
    bool IsPickable() const { return _isPickable; }

    AbilityData* Data() const { return _data; }
    eng::Button* Button() const;
    eng::RectTransform* Rect() const;
    // The colour of the shown ability's label (the default one for a label the card does not list).
    glm::vec4 Colour() const;

    // The pick began (the argument is this card) / ended (the argument is its ability).
    eng::Event<AbilityCardContainer*> PickedStart;
    eng::Event<AbilityData*> PickedEnd;

private:
    void OnButtonClick();
    eng::Sequence Pick();

    eng::Ref<eng::UiImage> _icon;
    eng::Ref<eng::Text> _labelText;
    eng::Ref<eng::Text> _parameterText;
    eng::Ref<eng::Text> _pointsText;  // on the card for the layout; nothing writes it
    eng::Ref<eng::RectTransform> _rect;
    float _animateTime = 0.3f;     // seconds of the pick's move and growth
    float _delayToPresent = 0.3f;  // seconds the picked card stays shown after them
    std::vector<LabelColour> _labelColours;
    glm::vec4 _defaultColour{0.62f, 0.66f, 0.74f, 1.f};
    AbilityData* _data = nullptr;  // an asset of the World's content, which outlives the card
    eng::Ref<eng::Button> _button;
    bool _isPickable = false;
    eng::SequenceHandle _picking;
    eng::UiSprite _swatch;  // the icon's own sprite, tinted for an ability without a picture
    std::optional<glm::vec2> _swatchSize;
};

}  // namespace bw
