/*
 * Polls the keyboard once per update and turns a Space or S press into an event for its listeners,
 * staying silent while time is paused.
 */
#include "game/player/expirience_holder.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/reflect/fields.h"

namespace bw {

BW_REGISTER_COMPONENT(ExpirienceHolder);

void ExpirienceHolder::onUpdate() {
    if (time().paused()) return;  // no upgrade screen over the pause menu
    const eng::Input& input = world().input();
    if (input.keyDown(eng::Key::Space)) LevelUp.raise();
    if (input.keyDown(eng::Key::S)) StatsUp.raise();
}

}  // namespace bw
