#pragma once
// A level played again after the game has wrapped round its build list is tuned harder: each
// loop past the first adds `_healthPerLoop` and `_damagePerLoop` (fractions of the template's
// values) to every enemy of the level. The loop comes from the record: the displayed level
// number grows by one per level passed while the build index wraps, so
//   loop = (displayed number - build index) / levels per loop   (0 on the first pass)
// with the levels per loop counted from the build index the wrap lands on. A level started
// directly (a fresh record) is on its first pass.
//
// Placed on the level's root after its GameSceneManager, whose creation loads the record.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace bw {

class Data;

class LoopDifficulty : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_data", &LoopDifficulty::_data);
        f.field("_healthPerLoop", &LoopDifficulty::_healthPerLoop, eng::between(0, 10));
        f.field("_damagePerLoop", &LoopDifficulty::_damagePerLoop, eng::between(0, 10));
        f.field("_firstLoopedLevel", &LoopDifficulty::_firstLoopedLevel, eng::atLeast(1));
    }

    void onCreate() override;

    // The loop a level of build index `buildIndex` is on when its displayed number is `displayed`,
    // in a build of `sceneCount` scenes whose wrap lands on `firstLooped`.
    static int LoopOf(int displayed, int buildIndex, int sceneCount, int firstLooped);
    int Loop() const { return _loop; }

private:
    eng::Ref<Data> _data;
    float _healthPerLoop = 0.25f;  // +25 % health per loop
    float _damagePerLoop = 0.15f;  // +15 % damage per loop
    int _firstLoopedLevel = 1;     // the build index the game goes on with after the last level
    int _loop = 0;
};

}  // namespace bw
