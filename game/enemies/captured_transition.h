#pragma once
// Fires when a spell captures the enemy.
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"
#include "game/core/state.h"  // the inherited target field needs State whole
#include "game/core/transition.h"

namespace bw {

class Enemy;

class CapturedTransition : public Transition {
public:
    template <class F>
    static void declareFields(F& f) {
        Transition::declareFields(f);
    }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void OnCaptured();

    eng::Ref<Enemy> _enemy;
};

}  // namespace bw
