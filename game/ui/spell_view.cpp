#include "game/ui/spell_view.h"

#include <string>

#include "engine/core/error.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_texture.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(SpellView);

void SpellView::onEnable() { Required(*this, _button, "_button").onClick.add(this, &SpellView::OnButtonClick); }

void SpellView::onDisable() {
    if (eng::Button* button = _button.get()) button->onClick.remove(this, &SpellView::OnButtonClick);
}

glm::vec4 SpellView::Colour() const {
    for (const KindColour& entry : _kindColours)
        if (entry.kind && entry.kind.get() == _spellData) return entry.colour;
    return _defaultColour;
}

void SpellView::Init(const bw::SpellData* spellData) {
    _spellData = spellData;
    eng::Text& label = Required(*this, _labelText, "_labelText");
    eng::UiImage& icon = Required(*this, _icon, "_icon");
    label.setText(spellData ? spellData->Label() : std::string());

    const glm::vec4 colour = Colour();
    if (eng::UiImage* accent = _accent.get()) accent->colour = glm::vec4(glm::vec3(colour), accent->colour.a);

    // The card may not be created yet (it waits under the hidden panel), and an image loads its
    // picture only then: read it here, so a bad file is caught now and the swatch shows instead.
    eng::UiSprite sprite;
    if (spellData && !spellData->Icon().empty()) {
        try {
            eng::loadUiTexture(world().content(), spellData->Icon());
            sprite.texture = spellData->Icon();
        } catch (const eng::ContentError& e) {
            world().log().write(std::string("spell card \"") + spellData->Label() + "\" shows no picture: " + e.what());
        }
    }
    icon.setSprite(sprite);
    // A picture keeps its own colours; without one the icon is the swatch.
    icon.colour = sprite.texture.empty() ? glm::vec4(glm::vec3(colour), icon.colour.a) : glm::vec4(1.f, 1.f, 1.f, icon.colour.a);
}

void SpellView::OnButtonClick() { Clicked.raise(_spellData); }

}  // namespace bw
