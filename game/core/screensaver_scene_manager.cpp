/*
 * Runs the whole boot in one pass at creation: load or make the record, count the session, report
 * it, save, then load the level.
 */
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
    // Done before the record is looked for, so the check below sees the result of the removal.
    if (_isRemoveDataOnStart) data.RemoveData();

    const auto now = world().clock().now();
    if (data.HasUsableRecord()) {
        world().log().write("Load old data file");
        data.Load();
    } else {
        world().log().write("Create new save data file");
        data.Save();
        data.SetLevelIndex(1);
        data.SetDateRegistration(now);
    }
    data.AddSession();
    data.SetLastLoginDate(now);
    Required(*this, _analytic, "_analytic").SendEventOnGameInitialize(data.GetSessionCount());
    // Stores the new session count and login date before the scene changes.
    data.Save();
    world().loadScene(data.GetLevelIndex());
}

}  // namespace bw
