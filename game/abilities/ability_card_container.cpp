/*
 * Fills a card from an ability and plays its pick when the card's button is clicked. InitCard sets
 * the texts and either the picture or the swatch that onCreate saved from the icon. A click passes
 * through OnButtonClick, which starts Pick only on a pickable card; Pick raises PickedStart, runs
 * its tweens and raises PickedEnd after a timed wait.
 */
#include "game/abilities/ability_card_container.h"

#include <string>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_kinds.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_texture.h"
#include "game/abilities/ability_data.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(AbilityCardContainer);

void AbilityCardContainer::onCreate() {
    _button = getComponent<eng::Button>();
    // Saved before InitCard first replaces the sprite and size, since the icon itself is the only
    // source of both.
    if (const eng::UiImage* icon = _icon.get()) {
        _swatch = icon->sprite();
        if (const eng::RectTransform* rect = icon->rectTransform()) _swatchSize = rect->rect().size;
    }
}

void AbilityCardContainer::onEnable() {
    Required(*this, _button, "_button (a Button on the card)").onClick.add(this, &AbilityCardContainer::OnButtonClick);
}

void AbilityCardContainer::onDisable() {
    if (eng::Button* button = _button.get()) button->onClick.remove(this, &AbilityCardContainer::OnButtonClick);
}

eng::Button* AbilityCardContainer::Button() const { return _button.get(); }

eng::RectTransform* AbilityCardContainer::Rect() const { return _rect.get(); }

// The first entry with the label wins; a card without an ability gets the default colour.
glm::vec4 AbilityCardContainer::Colour() const {
    if (_data)
        for (const LabelColour& entry : _labelColours)
            if (entry.label == _data->GetAbilityLabel()) return entry.colour;
    return _defaultColour;
}

// Null data empties both texts and shows the swatch in the default colour.
void AbilityCardContainer::InitCard(AbilityData* data) {
    _data = data;
    Required(*this, _labelText, "_labelText").setText(data ? std::string(AbilityLabelName(data->GetAbilityLabel())) : "");
    Required(*this, _parameterText, "_parameterText").setText(data ? data->AbilityDiscription() : "");

    eng::UiImage& icon = Required(*this, _icon, "_icon");
    // Read the picture here, so a bad file is caught now and the swatch shows instead.
    bool hasPicture = false;
    if (data && !data->AbilityIcon().texture.empty()) {
        try {
            eng::loadUiTexture(world().content(), data->AbilityIcon().texture);
            hasPicture = true;
        } catch (const eng::ContentError& e) {
            world().log().write("ability card \"" + std::string(AbilityLabelName(data->GetAbilityLabel())) +
                                "\" shows no picture: " + e.what());
        }
    }
    if (hasPicture) {
        icon.setSprite(data->AbilityIcon());
        icon.setNativeSize();
        icon.colour = glm::vec4(1.f, 1.f, 1.f, icon.colour.a);  // a picture keeps its own colours
    } else {
        icon.setSprite(_swatch);
        // An earlier picture may have left its native size on the icon, so the saved one is put
        // back.
        if (eng::RectTransform* rect = icon.rectTransform(); rect && _swatchSize) rect->setSize(*_swatchSize);
        icon.colour = glm::vec4(glm::vec3(Colour()), icon.colour.a);
    }
}

void AbilityCardContainer::OnButtonClick() {
    // The running check also refuses a tap when the card was made pickable again in the middle of
    // a pick.
    if (!_isPickable || _picking.isRunning()) return;
    _isPickable = false;
    _picking = startSequence(Pick());
}

eng::Sequence AbilityCardContainer::Pick() {
    // Raised before the tweens are made: the chooser answers by completing the tweens on the
    // card's object, which would finish the pick's own at once.
    PickedStart.raise(this);
    eng::RectTransform& rect = Required(*this, _rect, "_rect");
    const eng::Ref<eng::RectTransform> moved(&rect);
    eng::tween::anchoredX(
        world(), [moved] { return moved->anchoredPosition().x; },
        [moved](float x) { moved->setAnchoredPosition({x, moved->anchoredPosition().y}); }, 0.f, _animateTime)
        .setEase(eng::Ease::InOutBack)
        .setTarget(&rect.object());
    eng::tween::scaleTo(rect.object(), kPickedScale, _animateTime);
    // The tweens run beside this wait, which is timed and does not watch them: with the defaults,
    // 0.3 + 0.3 = 0.6 seconds until PickedEnd.
    co_await eng::wait::seconds(_animateTime + _delayToPresent);
    PickedEnd.raise(_data);
}

}  // namespace bw
