#pragma once
// The level number on the hero's stats HUD: "Level " and the level number the player sees, from
// the save record, written before the first frame (the record is read at the scene's creation).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class ContentCheck;
class Text;
}  // namespace eng

namespace bw {

class Data;

class LevelLabel : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_label", &LevelLabel::_label);
        f.field("_data", &LevelLabel::_data);
        f.check(&LevelLabel::CheckContent);
    }

    static constexpr const char* LevelText = "Level ";

    void onStart() override;

    void CheckContent(eng::ContentCheck& check) const;

private:
    eng::Ref<eng::Text> _label;
    eng::Ref<Data> _data;
};

}  // namespace bw
