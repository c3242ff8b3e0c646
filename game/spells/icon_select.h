#pragma once
// A debugging aid for the chooser's layout: logs "Click" for every button click in its children
// and, on request, the index of the scroll view's centred panel.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Button;
class ScrollSnap;
}  // namespace eng

namespace bw {

class IconSelect : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_scrollSnap", &IconSelect::_scrollSnap);
        f.operation("SetPanelNumber", &IconSelect::SetPanelNumber);
    }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    void SetPanelNumber();

private:
    void OnButtonClick();

    eng::Ref<eng::ScrollSnap> _scrollSnap;
    std::vector<eng::Ref<eng::Button>> _buttons;
};

}  // namespace bw
