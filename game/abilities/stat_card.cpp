/*
 * Fills one stat's card and passes on taps. Init stores the stat's label and writes the widgets; a
 * later button click raises Picked with that stored label, so Init has to run before a tap can
 * report the right stat. The click listener lives only while the card is enabled.
 */
#include "game/abilities/stat_card.h"

#include <glm/vec4.hpp>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/required.h"
#include "game/enemies/enemy.h"
#include "game/ui/string_extensions.h"

namespace bw {

BW_REGISTER_COMPONENT(StatCard);

namespace {

constexpr glm::vec4 kUpgradeColour{0.f, 1.f, 0.f, 1.f};

}  // namespace

std::string StatCard::PointsText(float value, float valuePerLevel) {
    // The general number form the floating damage numbers use.
    return DamageNumberText(value) + "->" + StringExtensions::AddColor(DamageNumberText(value + valuePerLevel), kUpgradeColour);
}

std::string StatCard::LevelText(int level) { return "Lvl " + std::to_string(level); }

void StatCard::onCreate() { _button = getComponent<eng::Button>(); }

void StatCard::onEnable() {
    // Added here and removed in onDisable, so a card hidden and shown again does not answer one
    // tap twice.
    Required(*this, _button, "_button (a Button on the card)").onClick.add(this, &StatCard::OnButtonClick);
}

void StatCard::onDisable() {
    // A button that is already gone is accepted here, while onEnable insists on it.
    if (eng::Button* button = _button.get()) button->onClick.remove(this, &StatCard::OnButtonClick);
}

eng::Button* StatCard::Button() const { return _button.get(); }

void StatCard::Init(Stats label, const Stat& stat) {
    _label = label;
    // A stat without an icon path leaves the image as it was.
    if (!stat.Data().Icon.empty()) {
        eng::UiImage& icon = Required(*this, _icon, "_icon");
        eng::UiSprite sprite;
        sprite.texture = stat.Data().Icon;
        // Only a content error is caught, so an unreadable picture does not keep the texts below
        // from being filled.
        try {
            icon.setSprite(sprite);
        } catch (const eng::ContentError& e) {
            world().log().write("stat card \"" + StatName(label) + "\" shows no picture: " + e.what());
        }
    }
    Required(*this, _labelText, "_labelText").setText(StatName(label));
    Required(*this, _parameterText, "_parameterText").setText("points");
    Required(*this, _pointsText, "_pointsText").setText(PointsText(stat.Value(), stat.Data().ValuePerLevel));
    Required(*this, _levelText, "_levelText").setText(LevelText(stat.Level()));
}

void StatCard::OnButtonClick() { Picked.raise(_label); }

}  // namespace bw
