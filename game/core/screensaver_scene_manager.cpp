#include "game/core/screensaver_scene_manager.h"

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/fields.h"
#include "game/analytics/analytic_manager.h"
#include "game/core/data.h"
#include "game/core/required.h"

namespace bw {

BW_REGISTER_COMPONENT(ScreensaverSceneManager);

void ScreensaverSceneManager::onCreate() {
    Data& data = Required(*this, _data, "_data");
    if (_isRemoveDataOnStart) data.RemoveData();

    const auto now = world().clock().now();
    if (data.HasUsableRecord()) {
        world().log().write("Load old data file");
        data.Load();
    } else {
        world().log().write("Create new save data file");
        // The new record is saved below, once it has its level and dates: a record saved before
        // that would read as damaged at the next boot if the game stopped in between.
        data.SetLevelIndex(1);
        data.SetDateRegistration(now);
    }
    data.AddSession();
    data.SetLastLoginDate(now);
    Required(*this, _analytic, "_analytic").SendEventOnGameInitialize(data.GetSessionCount());
    data.Save();
    world().loadScene(data.GetLevelIndex());
}

}  // namespace bw
