#pragma once
// One card of the spell chooser: the kind's picture and name on a tile of the kind's colour; a
// tap on it raises Clicked with the kind. A kind without a picture (no path, or a file that
// cannot be read) still shows its name, over a plain swatch of its colour.
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"
#include "game/spells/spell_data.h"

namespace eng {
class Button;
class Text;
class UiImage;
}  // namespace eng

namespace bw {

class SpellView : public eng::Component {
public:
    // The colour a card shows for one kind (kinds are assets, compared by identity).
    struct KindColour {
        template <class F>
        static void declareFields(F& f) {
            f.field("kind", &KindColour::kind);
            f.field("colour", &KindColour::colour);
        }
        eng::AssetRef<bw::SpellData> kind;
        glm::vec4 colour{1.f};
    };

    template <class F>
    static void declareFields(F& f) {
        f.field("_icon", &SpellView::_icon);
        f.field("_labelText", &SpellView::_labelText);
        f.field("_button", &SpellView::_button);
        f.field("_accent", &SpellView::_accent);
        f.field("_kindColours", &SpellView::_kindColours);
        f.field("_defaultColour", &SpellView::_defaultColour);
    }

    void onEnable() override;
    void onDisable() override;

    // Shows the kind. A picture that cannot be read is logged with its file and left out.
    void Init(const bw::SpellData* spellData);

    const bw::SpellData* SpellData() const { return _spellData; }
    // The colour of the kind shown (the default one for a kind the card does not list).
    glm::vec4 Colour() const;

    eng::Event<const bw::SpellData*> Clicked;

private:
    void OnButtonClick();

    eng::Ref<eng::UiImage> _icon;
    eng::Ref<eng::Text> _labelText;
    eng::Ref<eng::Button> _button;
    eng::Ref<eng::UiImage> _accent;  // may be absent: a strip in the kind's colour
    std::vector<KindColour> _kindColours;
    glm::vec4 _defaultColour{0.62f, 0.66f, 0.74f, 1.f};
    const bw::SpellData* _spellData = nullptr;  // an asset, shared and kept by the orbs of its kind
};

}  // namespace bw
