#pragma once
// The ability offer before a wave. OnLevelUp draws up to _cardsCount different abilities at
// random from those not yet taken in this level and flies one card per ability in from below the
// screen, 0.1 s apart, each to its slot with a small pop. The first tap on a card picks it: the
// other cards shrink away, the picked one moves to the middle and grows, then the cards vanish,
// the ability goes to the hero's AbilityHolder and PickEnded reports it. A taken ability is never
// offered again in the level; abilities shown but not taken stay on offer.
//
// One pick per offer: from the first tap until the next offer no card takes a tap, so PickEnded
// comes once per offer. An OnLevelUp while an offer is still up is ignored. An offer that finds
// nothing to show ends at once with PickEnded(nullptr) (no PickStarted, no cards): listeners take
// null as "nothing picked".
//
// The template's cards are made once, as children of this object; the slots are objects whose
// world positions (on the screen canvas, pixels) the cards fly to: card i to the x of slot i at
// the height of slot 0.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"
#include "engine/reflect/type_info.h"
#include "engine/sequence/sequence.h"
#include "engine/tween/tween.h"
#include "game/abilities/abilities_data_bundle.h"
#include "game/abilities/ability_card_container.h"
#include "game/waves/waves_generator.h"

namespace eng {
class Canvas;
class Object;
class RectTransform;
}  // namespace eng

namespace bw {

class AbilityData;
class AbilityHolder;
class ExpirienceHolder;

class AbilityChooser : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_cardsCount", &AbilityChooser::_cardsCount, eng::atLeast(0));
        f.field("_offset", &AbilityChooser::_offset);  // pixels below the screen's bottom edge
        f.field("_scaleCoff", &AbilityChooser::_scaleCoff, eng::atLeast(0));
        f.field("_staticPositions", &AbilityChooser::_staticPositions);
        f.field("_expirienceHolder", &AbilityChooser::_expirienceHolder);
        f.field("_abilityHolder", &AbilityChooser::_abilityHolder);
        f.field("_dataBundle", &AbilityChooser::_dataBundle);
        f.field("_containerTemplate", &AbilityChooser::_containerTemplate);
        f.field("_spacing", &AbilityChooser::_spacing);  // pixels
        f.field("_leftBorder", &AbilityChooser::_leftBorder);
        f.field("_rightBorder", &AbilityChooser::_rightBorder);
        f.field("_wavesGenerator", &AbilityChooser::_wavesGenerator);
        f.operation("OnLevelUp", &AbilityChooser::OnLevelUp);
        f.check(&AbilityChooser::CheckContent);
    }

    static constexpr float kCardWidth = 300.f;     // canvas units
    static constexpr float kFlyTime = 0.3f;        // seconds
    static constexpr float kSettleTime = 0.05f;    // seconds, from the pop back to the resting scale
    static constexpr float kCardInterval = 0.1f;   // seconds between two cards' starts
    static constexpr float kShrinkTime = 0.2f;     // seconds, the cards not picked

    // Makes the cards (hidden) from the template and fills the pool from the bundle. A missing
    // template or canvas is a null-reference error.
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Starts an offer (see above).
    void OnLevelUp();

    // Half a card's share of the screen width, in pixels.
    float CardWidth() const { return _cardWidth / 2.f; }

    // For a bot, which taps a card's button as a player does: the cards of the offer on screen.
    const std::vector<eng::Ref<AbilityCardContainer>>& InitedCards() const { return _initedCards; }
    // From OnLevelUp until PickEnded.
    bool IsShowing() const { return _state != State::Idle; }
    // Showing, no card tapped yet, and every card at rest in its slot.
    bool CardsSettled() const;
    // The abilities still on offer in this level.
    std::vector<AbilityData*> Pool() const;

    // Fewer slots than cards; a bundle missing, with empty entries, or with fewer abilities than
    // the waves (EnemiesWave) under _wavesGenerator, each of which opens an offer.
    void CheckContent(eng::ContentCheck& check) const;

    eng::Event<> PickStarted;
    // The ability given to the hero; null when the offer had nothing to show.
    eng::Event<AbilityData*> PickEnded;

private:
    enum class State { Idle, Showing, Picking };

    eng::Sequence ShowCards();
    void HideCards();
    const eng::Object& Slot(size_t index) const;
    void OnPickedStart(AbilityCardContainer* card);
    void OnPickedEnd(AbilityData* data);
    void OnExpirienceLevelUp() { OnLevelUp(); }

    int _cardsCount = 3;
    float _offset = 400.f;    // pixels
    float _scaleCoff = 1.2f;  // the pop's overshoot
    std::vector<eng::Ref<eng::Object>> _staticPositions;
    eng::Ref<ExpirienceHolder> _expirienceHolder;  // may be absent
    eng::Ref<AbilityHolder> _abilityHolder;
    eng::AssetRef<AbilitiesDataBundle> _dataBundle;
    eng::TemplateRef _containerTemplate;  // its root carries an AbilityCardContainer
    float _spacing = 0.f;                 // pixels
    eng::Ref<eng::RectTransform> _leftBorder;   // placed by the HUD's CameraZone
    eng::Ref<eng::RectTransform> _rightBorder;
    eng::Ref<WavesGenerator> _wavesGenerator;   // read by the content check only

    glm::vec3 _cardScale{1.f};
    float _cardWidth = 0.f;  // pixels
    eng::Ref<eng::Canvas> _parentCanvas;
    std::vector<AbilityData*> _abilities;  // assets of the World's content, which outlives the chooser
    std::vector<AbilityData*> _nonPicked;
    std::vector<eng::Ref<AbilityCardContainer>> _cards;
    std::vector<eng::Ref<AbilityCardContainer>> _initedCards;
    State _state = State::Idle;
    eng::Ref<AbilityCardContainer> _pickedCard;
    eng::SequenceHandle _showing;
    std::vector<eng::Tween> _flyTweens;
};

}  // namespace bw
