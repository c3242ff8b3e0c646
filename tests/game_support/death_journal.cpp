/*
 * Turns each die effect call into one journal line, such as "Orc explosion (0, 1, 0) 300 3". The
 * journal pointer must be set before the effect runs.
 */
#include "tests/game_support/death_journal.h"

#include "engine/core/object.h"
#include "engine/reflect/fields.h"

namespace game_testing {

BW_REGISTER_COMPONENT(DeathJournal);

void DeathJournal::Activate(glm::vec3 attackPosition) {
    journal->push_back(object().name() + " blow " + Text(attackPosition));
}

void DeathJournal::Activate(glm::vec3 position, float force, float radius) {
    journal->push_back(object().name() + " explosion " + Text(position) + " " + Text(force) + " " + Text(radius));
}

}  // namespace game_testing
