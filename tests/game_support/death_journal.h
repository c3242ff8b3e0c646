#pragma once
// A die effect that writes "<enemy> blow <position>" or "<enemy> explosion <position> <force>
// <radius>" into `journal`.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/effects/ieffect.h"
#include "tests/game_support/journal.h"

namespace game_testing {

class DeathJournal : public eng::Component, public bw::IEffect {
public:
    // Out of line, so that whatever uses the class also links its registration.
    void Activate(glm::vec3 attackPosition) override;
    void Activate(glm::vec3 position, float force, float radius) override;
    Journal* journal = nullptr;
};

}  // namespace game_testing
