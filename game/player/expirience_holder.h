#pragma once
// The keyboard trigger for the upgrade screens: Space opens the ability cards, S the stat cards.
#include "engine/core/component.h"
#include "engine/event/event.h"

namespace bw {

class ExpirienceHolder : public eng::Component {
public:
    // Both keys down in one frame raise LevelUp first.
    void onUpdate() override;

    eng::Event<> LevelUp;
    eng::Event<> StatsUp;
};

}  // namespace bw
