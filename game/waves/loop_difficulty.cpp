/*
 * Works out once, at creation, which pass through the looped levels this is and hands the matching
 * health and damage factors to the level's tuning.
 */
#include "game/waves/loop_difficulty.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/core/data.h"
#include "game/core/level_tuning.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(LoopDifficulty);

int LoopDifficulty::LoopOf(int displayed, int buildIndex, int sceneCount, int firstLooped) {
    const int perLoop = sceneCount - firstLooped;
    if (perLoop <= 0 || buildIndex < firstLooped || displayed <= buildIndex) return 0;
    // With 6 scenes wrapping to 1, a loop has 5 levels: build index 2 displayed as 12 gives (12 -
    // 2) / 5 = 2.
    return (displayed - buildIndex) / perLoop;
}

void LoopDifficulty::onCreate() {
    const Data& data = Required(*this, _data, "_data");
    _loop = LoopOf(data.GetDisplayedLevelNumber(), world().activeSceneIndex(), world().sceneCount(), _firstLoopedLevel);
    const float loops = static_cast<float>(_loop);
    // With the default fractions, loop 2 gives health 1.5 and damage 1.3; loop 0 sets both to 1.
    LevelTuningOf(world()).SetEnemyFactors(1.f + _healthPerLoop * loops, 1.f + _damagePerLoop * loops);
    if (_loop > 0)
        world().log().write("level " + std::to_string(data.GetDisplayedLevelNumber()) + " is loop " +
                            std::to_string(_loop + 1) + ": enemies tougher");
}

}  // namespace bw
