#pragma once
// A button that loads the active scene again, without touching the save or the analytics.
#include "engine/core/component.h"

namespace bw {

class ReloadButton : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.operation("Reload", &ReloadButton::Reload);
    }

    void Reload();
};

}  // namespace bw
