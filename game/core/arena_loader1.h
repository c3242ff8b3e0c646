#pragma once
// A button that loads one fixed scene, without touching the save or the analytics.
#include "engine/core/component.h"

namespace bw {

class ArenaLoader1 : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_sceneIndex", &ArenaLoader1::_sceneIndex);
        f.operation("LoadNextArena", &ArenaLoader1::LoadNextArena);
    }

    void LoadNextArena();

private:
    int _sceneIndex = 0;  // build index
};

}  // namespace bw
