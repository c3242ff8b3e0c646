#pragma once
// Starts the fight of the sandbox arena: at its first frame (or `_delay` seconds of game time
// later) every enemy of the scene is handed the hero as its target and its behaviour is started.
// Enemies added to the scene afterwards are left alone; waves start their own.
//
// Enemies only notice the hero when he enters their sight, so with a delay they should be placed
// out of sight of him: a sighting before the start is not heard by the behaviour.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "engine/sequence/sequence.h"

namespace bw {

class Player;

class SandboxStarter : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_hero", &SandboxStarter::_hero);
        f.field("_delay", &SandboxStarter::_delay);
        f.operation("StartEnemies", &SandboxStarter::StartEnemies);
    }

    void onStart() override;

    // Hands the hero to every enemy of the scene (active or not) and starts its behaviour. A
    // starter without a hero is a configuration error (eng::NullReferenceError).
    void StartEnemies();
    // How many enemies the last StartEnemies started.
    int StartedCount() const { return _startedCount; }

private:
    eng::Sequence StartAfterDelay();

    eng::Ref<Player> _hero;
    float _delay = 0.f;  // seconds of game time
    int _startedCount = 0;
};

}  // namespace bw
