#pragma once
// An ability the player can pick on a card: a data asset (label, card picture, card text and the
// kind's tuning) that creates its live effect, bound to one hero, when activated. Each kind is a
// subclass with its own nested live class.
//
// A data asset is shared configuration and outlives a level (the content cache keeps it), so the
// live ability it owns must be disposed before its hero goes: AbilityHolder disposes every held
// ability when the hero dies and when the holder is destroyed.
#include <memory>
#include <string>

#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"
#include "engine/ui/ui_image.h"
#include "game/abilities/ability_label.h"

namespace bw {

class Player;

class AbilityData : public eng::Asset {
public:
    // The live effect of an ability on one hero.
    class Ability {
    public:
        virtual ~Ability() = default;
        virtual void Update() = 0;

    protected:
        Ability() = default;
    };

    template <class F>
    static void declareFields(F& f) {
        f.field("Label", &AbilityData::Label);
        f.field("Icon", &AbilityData::Icon);
        f.field("Discription", &AbilityData::Discription);
    }

    ~AbilityData() override;

    // The label of the kind, whatever the file said.
    void onValidate() override { Label = _label; }

    AbilityLabel GetAbilityLabel() const { return Label; }
    const eng::UiSprite& AbilityIcon() const { return Icon; }
    const std::string& AbilityDiscription() const { return Discription; }
    float GetPointsValue() const { return Points; }

    // Once per frame for every held ability.
    virtual void Update() = 0;
    // Creates the live ability for this hero; does nothing while one is live.
    virtual void Activate(Player& player) = 0;
    // Ends the live ability (its subscriptions and references) and clears it.
    virtual void Dispose() = 0;
    // The headline number; the base returns Points.
    virtual float GetPoints() { return Points; }

    bool IsActive() const { return _ability != nullptr; }

    AbilityLabel Label = AbilityLabel::CriticalAttack;
    eng::UiSprite Icon;
    std::string Discription;

protected:
    explicit AbilityData(AbilityLabel label) : Label(label), _label(label) {}

    std::unique_ptr<Ability> _ability;
    float Points = 0.f;

private:
    AbilityLabel _label;
};

}  // namespace bw
