/*
 * Each update first drops the shown enemy if it is inactive or out of health, then, on a slower
 * countdown, searches the known bosses while none is shown. Both paths and the start go through
 * Show, which changes the shown enemy, the bar, the title and the panel together so that they stay
 * in step.
 */
#include "game/ui/boss_health_display.h"

#include <memory>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/enemies/boss.h"
#include "game/enemies/enemy.h"
#include "game/ui/health_bar.h"

namespace bw {

BW_REGISTER_COMPONENT(BossHealthDisplay);

void BossHealthDisplay::onStart() { Show(FindBoss()); }

void BossHealthDisplay::onUpdate() {
    Enemy* shown = _shown.get();
    // A death takes the bar away at once; a new boss is looked for a few times a second.
    if (shown && (!shown->object().activeInHierarchy() || !(shown->Health() > 0.f))) Show(nullptr);
    // Unscaled time keeps the search running while the game's time scale is 0.
    _untilLook -= time().unscaledDeltaTime();
    if (_untilLook > 0.f) return;
    _untilLook = kLookEvery;
    if (!_shown) Show(FindBoss());
}

Enemy* BossHealthDisplay::FindBoss() {
    for (const eng::Ref<Boss>& ref : _bosses.update(scene())) {
        const Boss& boss = *ref;
        if (!boss.object().activeInHierarchy() || boss.object().isDestroying()) continue;
        Enemy* enemy = boss.getComponent<Enemy>();
        // The same health test as in onUpdate, so a boss dropped there for dying is not picked up
        // again by the next look.
        if (enemy && enemy->Health() > 0.f) return enemy;
    }
    return nullptr;
}

void BossHealthDisplay::Show(Enemy* boss) {
    _shown = boss;
    // A null boss is passed on as well, which makes the bar let go of the enemy it followed.
    if (HealthBar* bar = _bar.get()) bar->Follow(boss);
    if (boss)
        if (eng::Text* title = _title.get())
            if (const Boss* mark = boss->getComponent<Boss>()) title->setText(mark->Title());
    if (eng::Object* panel = _panel.get()) panel->setActive(boss != nullptr);
}

}  // namespace bw
